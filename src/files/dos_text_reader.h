#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace trawl {

// Reads a text file of settings line by line as DOS text: a line ends at
// CR LF, LF or CR, and a byte 26 ends the file. A last line without a line
// end counts when it holds anything.
class DosTextReader {
 public:
  explicit DosTextReader(InputFile& file) : file_(file) {}

  // The next line without its line end; false at the end of the file.
  bool nextLine(std::string& line);

 private:
  // The next byte, or -1 at the end of the file.
  int nextByte();
  int peekByte();

  InputFile& file_;
  std::vector<char> buffer_ = std::vector<char>(65536);
  size_t position_ = 0;
  size_t filled_ = 0;
  bool ended_ = false;
};

// Every line of a text file of settings, read by its DOS name; nothing when
// it cannot be opened.
std::optional<std::vector<std::string>> readDosTextLines(FileSystem& fileSystem,
                                                         std::string_view dosName);

}  // namespace trawl
