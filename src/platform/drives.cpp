/*
 * Turns a TRAWL_DRIVES value into a table of 26 host directories and translates real host paths
 * back into drive paths. parseDriveMap resolves each directory with realpath, so the lookups can
 * compare plain text, provided callers pass resolved paths too. drivePathOf asks driveHolding for
 * the drive, which relies on isInside, and then strips that drive's directory from the path.
 */
#include "platform/drives.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace trawl {
namespace {

std::string entryError(std::string_view entry, std::string_view reason) {
  return "trawl: malformed TRAWL_DRIVES entry \"" + std::string(entry) +
         "\": " + std::string(reason);
}

}  // namespace

bool isInside(std::string_view directory, std::string_view path) {
  // The root needs its own case: it already ends in '/', so the boundary check below would look at
  // the 'e' of /etc and reject it.
  if (directory == "/") return !path.empty() && path[0] == '/';
  // The separator check keeps /srv/data from holding /srv/database, whose byte 9 is 'b'.
  return path == directory || (path.size() > directory.size() && path.starts_with(directory) &&
                               path[directory.size()] == '/');
}

DriveMapResult parseDriveMap(std::string_view value) {
  if (value.empty()) value = "C=/";
  DriveMap map;
  size_t start = 0;
  while (true) {
    const size_t end = value.find(';', start);
    const std::string_view entry =
        value.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const size_t equals = entry.find('=');
    if (entry.empty()) return {std::nullopt, entryError(entry, "empty entry")};
    if (equals == std::string_view::npos) return {std::nullopt, entryError(entry, "no '='")};
    const std::string_view letter = entry.substr(0, equals);
    const std::string directory(entry.substr(equals + 1));
    if (letter.size() != 1 ||
        !((letter[0] >= 'A' && letter[0] <= 'Z') || (letter[0] >= 'a' && letter[0] <= 'z'))) {
      return {std::nullopt, entryError(entry, "not one drive letter")};
    }
    if (directory.empty() || directory[0] != '/') {
      return {std::nullopt, entryError(entry, "not an absolute directory")};
    }
    char resolved[PATH_MAX];
    struct stat info {};
    if (::realpath(directory.c_str(), resolved) == nullptr || ::stat(resolved, &info) != 0 ||
        !S_ISDIR(info.st_mode)) {
      return {std::nullopt, entryError(entry, "no such directory")};
    }
    // The low five bits ignore letter case: 'C' (0x43) and 'c' (0x63) both give 3, so slot 2.
    map.hostDirectory[(letter[0] & 0x1F) - 1] = resolved;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return {map, {}};
}

int driveHolding(const DriveMap& drives, std::string_view realPath) {
  int best = -1;
  for (int drive = 0; drive < 26; ++drive) {
    const std::string& host = drives.hostDirectory[drive];
    // With C=/ and D=/srv, /srv/x goes to D. Of two letters with the same directory, the earlier
    // one wins.
    if (!host.empty() && isInside(host, realPath) &&
        (best < 0 || host.size() > drives.hostDirectory[best].size())) {
      best = drive;
    }
  }
  return best;
}

std::string drivePathOf(const DriveMap& drives, std::string_view realPath) {
  const int drive = driveHolding(drives, realPath);
  if (drive < 0) return {};
  const std::string& host = drives.hostDirectory[drive];
  // A root directory is not stripped, since its '/' must stay in the result. With D=/srv, /srv/x
  // leaves /x, and /srv itself leaves nothing and becomes d:/.
  const std::string_view rest = realPath.substr(host == "/" ? 0 : host.size());
  return std::string(1, static_cast<char>('a' + drive)) + ":" +
         (rest.empty() ? std::string("/") : std::string(rest));
}

}  // namespace trawl
