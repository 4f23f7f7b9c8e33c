#include "platform/console_text.h"

#include <array>

#include "platform/cp437.h"

namespace trawl {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct Decoded {
  size_t length = 0;
  char32_t codePoint = 0;
};

// The well-formed UTF-8 sequence at the start of text; length 0 when there is
// none (overlong forms, surrogates and values past U+10FFFF are not well
// formed).
Decoded decodeUtf8(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {};
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return {};
  for (size_t i = 2; i < length; ++i) {
    if (!isContinuation(byte(i))) return {};
  }
  char32_t codePoint = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  return {length, codePoint};
}

void appendCodePoint(char32_t codePoint, std::u16string& out) {
  if (codePoint < 0x10000) {
    out += static_cast<char16_t>(codePoint);
    return;
  }
  codePoint -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
  out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

bool passesAsControl(unsigned char byte) { return byte == '\t' || byte == '\n' || byte == '\r'; }

}  // namespace

void appendConsoleText(std::string_view text, TextOrigin origin, std::u16string& out) {
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte >= 32 && byte < 127) || passesAsControl(byte)) {
      out += static_cast<char16_t>(byte);
      ++i;
      continue;
    }
    if (byte >= 0x80 && origin == TextOrigin::kExternal) {
      const Decoded decoded = decodeUtf8(text.substr(i));
      // Encoded C1 controls could drive a terminal as their 8-bit forms do.
      if (decoded.length > 0 && decoded.codePoint >= 0xA0) {
        appendCodePoint(decoded.codePoint, out);
        i += decoded.length;
        continue;
      }
    }
    appendCodePoint(cp437Glyph(byte), out);
    ++i;
  }
}

void appendConsoleGlyphs(std::string_view text, std::u16string& out) {
  for (const char c : text) appendCodePoint(cp437Glyph(static_cast<unsigned char>(c)), out);
}

uint8_t codeOfGlyph(char16_t glyph) {
  if (glyph >= 32 && glyph < 127) return static_cast<uint8_t>(glyph);
  for (int code = 0; code < 256; ++code) {
    if (cp437Glyph(static_cast<uint8_t>(code)) == glyph) return static_cast<uint8_t>(code);
  }
  return '?';
}

}  // namespace trawl
