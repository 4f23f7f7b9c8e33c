/*
 * Decodes one UTF-8 sequence from the front of a text, then filters it by code point; a malformed
 * sequence and a refused character both come back with length 0.
 */
#include "platform/safe_text.h"

namespace trawl {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The well-formed UTF-8 sequence at the start of text; length 0 when there is
// none.
PassingCharacter decodeUtf8(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads without a size check: the caller has ruled out empty text.
  const unsigned char lead = byte(0);
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Narrowing the second byte's range shuts out overlong forms and surrogates: E0 80 80 fails
    // because 80 is below A0.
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
  // The shift leaves the lead's payload bits: for C3 A9 the mask is 1F, giving 3, and (3 << 6) |
  // 29 is E9.
  char32_t codePoint = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  return {length, codePoint};
}

}  // namespace

PassingCharacter passingCharacterAt(std::string_view text) {
  if (text.empty()) return {};
  const PassingCharacter decoded = decodeUtf8(text);
  return decoded.codePoint >= 0xA0 ? decoded : PassingCharacter{};
}

}  // namespace trawl
