#pragma once

#include <optional>
#include <string_view>

#include "platform/file_system.h"

namespace trawl {

// Which attributes a selected file must have (at least one of) and which it
// must not have (any of).
struct AttrMasks {
  int include = 0;
  int exclude = 0;
};

inline constexpr std::string_view kDefaultAttrSpec = "-H-R-S";
inline constexpr std::string_view kInvalidAttrMessage =
    "Invalid attribute specified in /ATTR=, must be H, S, R, A, or combo";

// Reads an attribute specification: letters R, H, S and A, each included, or
// excluded when a '-' stands before it; empty or ALL selects every file.
// Nothing on any other character.
std::optional<AttrMasks> parseAttrSpec(std::string_view spec);

// Whether an entry with this attribute byte is selected: it has none of the
// excluded attributes and, when any are required, at least one of those.
inline bool attributesSelect(int attrInclude, int attrExclude, int attribute) {
  return (attribute & attrExclude) == 0 && (attrInclude == 0 || (attribute & attrInclude) != 0);
}

}  // namespace trawl
