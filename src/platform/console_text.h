#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace trawl {

// Makes text safe and legible for a console that takes UTF-16, by the rules
// of a UTF-8 terminal: tab, line feed and carriage return pass; every other
// control code and 127 shows as its code page 437 glyph (code 0 as a blank);
// valid UTF-8 from files, names and parameters passes (C1 controls aside), and
// any other byte from 128 up shows as its glyph; the program's own texts
// always show as glyphs. Appends the shown form to out.
void appendConsoleText(std::string_view text, TextOrigin origin, std::u16string& out);

// Appends the glyph of every byte, control codes included, one cell each.
void appendConsoleGlyphs(std::string_view text, std::u16string& out);

// The code page 437 code whose glyph a console cell shows; '?' for a
// character that is no such glyph.
uint8_t codeOfGlyph(char16_t glyph);

}  // namespace trawl
