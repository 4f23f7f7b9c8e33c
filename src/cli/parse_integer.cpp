/*
 * Converts leading digits in unsigned 16-bit arithmetic, where overflow wraps, and takes the
 * result as signed at the end.
 */
#include "cli/parse_integer.h"

#include <cstdint>

namespace trawl {

int parseInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32) ++i;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  uint16_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = static_cast<uint16_t>(value * 10 + (text[i] - '0'));
  }
  if (negative) value = static_cast<uint16_t>(-value);
  // 40000 comes back as -25536, and 65536 as 0.
  return static_cast<int16_t>(value);
}

}  // namespace trawl
