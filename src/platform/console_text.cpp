/*
 * Turns bytes into the UTF-16 units a console shows, and a shown unit back into a code page 437
 * byte. Characters that are not plain ASCII go through one helper, which splits code points above
 * 0xFFFF into surrogate pairs.
 */
#include "platform/console_text.h"

#include <array>

#include "platform/cp437.h"
#include "platform/safe_text.h"

namespace trawl {
namespace {

void appendCodePoint(char32_t codePoint, std::u16string& out) {
  if (codePoint < 0x10000) {
    out += static_cast<char16_t>(codePoint);
    return;
  }
  // For example, 0x1F600 less 0x10000 is 0xF600, which gives the pair 0xD83D, 0xDE00.
  codePoint -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
  out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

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
      const PassingCharacter decoded = passingCharacterAt(text.substr(i));
      if (decoded.length > 0) {
        appendCodePoint(decoded.codePoint, out);
        i += decoded.length;
        continue;
      }
    }
    // When no passing character was decoded, one byte alone becomes a glyph, and decoding is tried
    // afresh at the next byte.
    appendCodePoint(cp437Glyph(byte), out);
    ++i;
  }
}

void appendConsoleGlyphs(std::string_view text, std::u16string& out) {
  for (const char c : text) appendCodePoint(cp437Glyph(static_cast<unsigned char>(c)), out);
}

uint8_t codeOfGlyph(char16_t glyph) {
  // Code 0 also shows as a blank, so the upward search below could answer 0 for a blank if it were
  // not settled here.
  if (glyph >= 32 && glyph < 127) return static_cast<uint8_t>(glyph);
  for (int code = 0; code < 256; ++code) {
    if (cp437Glyph(static_cast<uint8_t>(code)) == glyph) return static_cast<uint8_t>(code);
  }
  return '?';
}

}  // namespace trawl
