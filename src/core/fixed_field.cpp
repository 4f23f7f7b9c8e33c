/*
 * Formats integers as text, padded to a column or set apart by blanks.
 */
#include "core/fixed_field.h"

namespace trawl {

std::string rightAligned(int64_t value, int width) {
  const std::string digits = std::to_string(value);
  // Width 3 turns 1234 into "%1234", which shifts the column.
  if (static_cast<int>(digits.size()) > width) return "%" + digits;
  return std::string(width - digits.size(), ' ') + digits;
}

std::string signedNumber(int64_t value) {
  return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

}  // namespace trawl
