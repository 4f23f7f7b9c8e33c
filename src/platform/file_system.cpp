/*
 * Answers existence and naming questions through the virtual services alone: opening a file,
 * searching for one exact name, or switching drives. shownName and directoryExists refuse
 * wildcards first, because findFirst would take them as patterns and report some matching entry.
 */
#include "platform/file_system.h"

#include "core/upper_case.h"
#include "platform/long_name_match.h"

namespace trawl {

bool FileSystem::fileExists(std::string_view name) {
  return !name.empty() && openForReading(name) != nullptr;
}

std::optional<std::string> FileSystem::shownName(std::string_view path) {
  if (holdsWildcard(path)) return std::nullopt;
  SearchRecord own;
  if (findFirst(own, path, kHidden | kSystem | kDirectory) != kFound) return std::nullopt;
  return own.entryName;
}

bool FileSystem::directoryExists(std::string_view path) {
  if (path.empty() || holdsWildcard(path)) return false;
  if (path == "\\" || path == "/") return true;
  const bool driveAlone = path.size() >= 2 && path.size() <= 3 && path[1] == ':' &&
                          (path.size() == 2 || path[2] == '\\' || path[2] == '/');
  if (driveAlone) {
    const std::string wanted(1,
                             static_cast<char>(upperCaseByte(static_cast<unsigned char>(path[0]))));
    const std::string previous = currentDrive();
    if (previous == wanted) return true;
    // selectDrive reports no failure, so the drive is tried and read back, and the previous one is
    // restored before returning.
    selectDrive(wanted);
    const std::string selected = currentDrive();
    selectDrive(previous);
    return selected == wanted;
  }
  SearchRecord own;
  // The mask adds directories to the ordinary files, so a file can be found too and the attribute
  // must be checked.
  return findFirst(own, path, kDirectory) == kFound && (own.entryAttribute & kDirectory) != 0;
}

}  // namespace trawl
