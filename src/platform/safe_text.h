#pragma once

#include <cstddef>
#include <string_view>

namespace trawl {

// The rules that make text safe to show on a screen that takes UTF-8 or
// UTF-16, so that no byte of a searched file can drive it.

// Whether a byte that is no printable ASCII one passes unchanged: tab, line
// feed and carriage return do.
inline bool passesAsControl(unsigned char byte) {
  return byte == '\t' || byte == '\n' || byte == '\r';
}

// A character from outside (files, names, parameters) that shows as itself.
struct PassingCharacter {
  size_t length = 0;  // its bytes; 0 when the text starts with none
  char32_t codePoint = 0;
};

// The character at the start of text from outside that shows as itself: a
// well-formed UTF-8 sequence (no overlong form, surrogate or value past
// U+10FFFF) of a code point from U+00A0 up, for encoded C1 controls could
// drive a terminal as their 8-bit forms do.
PassingCharacter passingCharacterAt(std::string_view text);

}  // namespace trawl
