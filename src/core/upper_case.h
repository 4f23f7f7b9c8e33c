#pragma once

#include <array>
#include <string>
#include <string_view>

namespace trawl {

// The upper-casing rule used for switches, keywords, file names and, under
// /I, for lines and search strings: a to z, and the 32 lower-case letters of
// code page 850 above 127. Every other byte is unchanged.
const std::array<unsigned char, 256>& upperCaseTable();

inline unsigned char upperCaseByte(unsigned char c) { return upperCaseTable()[c]; }

std::string upperCase(std::string_view text);

}  // namespace trawl
