#pragma once

#include <optional>
#include <string_view>

namespace trawl {

// Attribute bits of a directory entry.
enum AttributeBit : int {
  kReadOnly = 0x01,
  kHidden = 0x02,
  kSystem = 0x04,
  kVolumeLabel = 0x08,
  kDirectory = 0x10,
  kArchive = 0x20,
};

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

}  // namespace trawl
