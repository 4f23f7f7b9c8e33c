#pragma once

#include <cstdint>
#include <string>

namespace trawl {

// A number right-aligned in a field of the given width; a number too wide for
// the field is written whole with "%" in front.
std::string rightAligned(int64_t value, int width);

// A number on its own in a DEBUG line: a sign position (blank or "-"), the
// digits, one blank.
std::string signedNumber(int64_t value);

}  // namespace trawl
