#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace trawl {

// The host directory of each drive letter A to Z; empty where none is mapped.
struct DriveMap {
  std::array<std::string, 26> hostDirectory;
};

// What parseDriveMap makes of a TRAWL_DRIVES value: the map, or the one line
// that names the malformed entry.
struct DriveMapResult {
  std::optional<DriveMap> drives;
  std::string error;
};

// Parses entries L=/absolute/host/dir separated by ';'. Unset or empty means
// C=/. A later entry for a letter replaces an earlier one. Each directory is
// taken by its real path.
DriveMapResult parseDriveMap(std::string_view value);

}  // namespace trawl
