#pragma once

#include <string>
#include <string_view>

namespace trawl {

class FileSystem;

// Outcomes of resolving a file specification.
enum SpecStatus : int {
  kSpecResolved = 0,          // the directory part exists or was not tested
  kSpecDriveMissing = 1,      // the drive cannot be selected
  kSpecDirectoryMissing = 2,  // the directory named does not exist
  kSpecMalformed = -1,        // the text holds what was built before the fault
};

struct ResolvedSpec {
  std::string text;
  int specStatus = kSpecResolved;
};

// Turns a file specification as typed into its canonical form: drive,
// colon, backslash, the directories, and a final name or pattern; "*.*" when
// it names a directory. In the 8.3 view the parts are upper case and cut to
// 8.3 names, except that a host name typed in full shows its entry's DOS
// name; a final name without a dot gets a dot and the default extension (of
// at most 3 characters). In the long-name view the parts keep the letter
// case typed, or show the host name of the entry they name, and are never
// cut; a final name without a dot gets only a default extension that is not
// empty. The current drive is the same afterwards.
ResolvedSpec EXTFSPEC(FileSystem& fileSystem, std::string_view spec,
                      std::string_view defaultExtension);

// The text EXTFSPEC gives with an empty default extension.
std::string resolveSpec(FileSystem& fileSystem, std::string_view spec);

}  // namespace trawl
