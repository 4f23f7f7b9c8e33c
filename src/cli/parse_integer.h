#pragma once

#include <string_view>

namespace trawl {

// Reads a signed 16-bit number from the start of a text: leading characters
// with codes up to 32 are skipped, one '-' is accepted, then decimal digits up
// to the first other character. Wraps on overflow; no digits give 0.
int parseInteger(std::string_view text);

}  // namespace trawl
