#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace trawl {

// Reads a text file of settings line by line as DOS text: a line ends at
// CR LF, LF or CR, and a byte 26 ends the file. A last line without a line
// end counts when it holds anything. The file is read up to the length it had
// when it was opened (to its end when it told the length 0), so a file that
// grows while it is read still ends. A line is kept up to kLineLimit bytes.
class DosTextReader {
 public:
  static constexpr size_t kLineLimit = 1 << 20;

  explicit DosTextReader(InputFile& file);

  // The next line without its line end; false at the end of the file, at a
  // read error and at a line longer than kLineLimit.
  bool nextLine(std::string& line);
  // Why nextLine gave false, when it was not the end of the file.
  bool lineTooLong() const { return lineTooLong_; }
  std::string readError() const { return file_.readError(); }

 private:
  // Whether a byte of the file is at position_, reading the next block when
  // needed; false at the end of the file and at a byte 26.
  bool available();

  InputFile& file_;
  uint64_t bytesLeft_;
  std::vector<char> buffer_ = std::vector<char>(65536);
  size_t position_ = 0;
  size_t filled_ = 0;
  bool ended_ = false;
  bool lineTooLong_ = false;
};

}  // namespace trawl
