#pragma once

#include <string>
#include <string_view>

namespace trawl {

// Turns a typed string into the characters it stands for: &H runs of
// hexadecimal pairs, \ddd decimal codes (0 to 255; a larger code stays as its
// four characters), and the words NULL, NONE, (NULL) and (NONE), which stand
// for the empty string.
std::string expandCharCodes(std::string_view typed);

}  // namespace trawl
