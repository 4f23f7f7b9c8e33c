#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trawl {

class FileSystem;

// The lines of a DOS text file: a line ends at CR LF, LF or CR, and a byte 26
// ends the file.
std::vector<std::string> splitDosTextLines(std::string_view content);

// Reads a text file of settings by its DOS name; nothing when it cannot be
// opened.
std::optional<std::vector<std::string>> readDosTextFile(FileSystem& fileSystem,
                                                        std::string_view dosName);

}  // namespace trawl
