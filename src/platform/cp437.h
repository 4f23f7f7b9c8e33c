#pragma once

#include <cstdint>
#include <string>

namespace trawl {

// The Unicode code point of the glyph that the PC display shows for a code of
// code page 437, control codes included (1 is the smiling face, 27 the left
// arrow); code 0 shows as a blank.
char32_t cp437Glyph(uint8_t code);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace trawl
