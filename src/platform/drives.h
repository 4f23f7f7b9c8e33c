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

// Parses entries L=/absolute/host/dir separated by ';'. An empty entry (a
// trailing ';') is passed over; a value without entries means C=/. A later
// entry for a letter replaces an earlier one. Each directory is taken by its
// real path.
DriveMapResult parseDriveMap(std::string_view value);

// Whether the host path is the directory or lies below it.
bool isInside(std::string_view directory, std::string_view path);

// The drive (0 for A) whose directory is the longest one holding the real
// host path; -1 when it lies outside every drive.
int driveHolding(const DriveMap& drives, std::string_view realPath);

// How a real host path is written with its drive, as on TRAWL's command line:
// c:/etc/hosts for /etc/hosts when C is /; empty outside every drive.
std::string drivePathOf(const DriveMap& drives, std::string_view realPath);

}  // namespace trawl
