#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trawl {

// A name handed to a file service, read as a DOS path.
struct DosPath {
  int drive = 0;  // 0 for A
  // The directories from the drive's root as given, "." and ".." already
  // applied; each is matched as name resolution matches a component.
  std::vector<std::string> directories;
  // The last component as given: a name or a pattern.
  std::string last;
};

// A component of a name handed to a file service, upper-cased and cut to
// the 8.3 rule (cutName83); no dot is left when nothing follows it.
std::string cutTo83(std::string_view component);

// Whether a component is already an 8.3 name, so that the cut leaves it as
// it is: no leading dot, at most one dot, at most 8 characters before it and
// 3 after it.
bool isName83(std::string_view component);

// Reads a name: it ends at a NUL character, '/' counts as '\', a drive letter
// and colon are optional (the drive number is the letter's low five bits
// minus 1), and a name that does not begin with '\' counts from the current
// directory of its drive, given as "\" or like \WORK\SUB. Nothing when the
// drive is no letter or ".." goes above the root.
std::optional<DosPath> parseDosPath(std::string_view name, int currentDrive,
                                    const std::vector<std::string>& currentDirectories);

}  // namespace trawl
