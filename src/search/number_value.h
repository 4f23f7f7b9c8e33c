#pragma once

#include <cstdint>
#include <string_view>

namespace trawl {

// The value of the number at the start of a text: decimal digits, optionally
// with a decimal point and fraction, rounded to the nearest integer with
// halves going to the even neighbour. A text that does not start with a
// number (a sign included: typed numbers have no sign) has the value 0.
// Values beyond the limit count as the limit.
int64_t numberValue(std::string_view text, int64_t limit);

}  // namespace trawl
