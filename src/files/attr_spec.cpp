/*
 * Turns an attribute specification into two bit masks in one pass over its letters.
 */
#include "files/attr_spec.h"

#include "core/upper_case.h"

namespace trawl {

std::optional<AttrMasks> parseAttrSpec(std::string_view spec) {
  AttrMasks masks;
  // Both masks stay 0, which attributesSelect takes as every file.
  if (spec.empty() || upperCase(spec) == "ALL") return masks;
  bool exclude = false;
  for (const char typed : spec) {
    const unsigned char c = upperCaseByte(static_cast<unsigned char>(typed));
    int bit = 0;
    switch (c) {
      case '-':
        exclude = true;
        continue;
      case 'R':
        bit = kReadOnly;
        break;
      case 'H':
        bit = kHidden;
        break;
      case 'S':
        bit = kSystem;
        break;
      case 'A':
        bit = kArchive;
        break;
      default:
        return std::nullopt;
    }
    (exclude ? masks.exclude : masks.include) |= bit;
    // A '-' covers one letter only: "-HR" excludes hidden but includes read-only.
    exclude = false;
  }
  return masks;
}

}  // namespace trawl
