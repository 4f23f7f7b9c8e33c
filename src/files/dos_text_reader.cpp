/*
 * Splits a file into lines from a block buffer that available() refills and nextLine() scans. Both
 * move through it by position_ and filled_, and once ended_ is set no further line comes.
 */
#include "files/dos_text_reader.h"

#include <algorithm>
#include <limits>

namespace trawl {
namespace {

constexpr char kEndOfFileMark = 26;

}  // namespace

// Length 0 becomes the largest count, so only an empty read or a byte 26 ends such a file.
DosTextReader::DosTextReader(InputFile& file)
    : file_(file),
      bytesLeft_(file.length() == 0 ? std::numeric_limits<uint64_t>::max() : file.length()) {}

bool DosTextReader::available() {
  if (ended_) return false;
  if (position_ == filled_) {
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(buffer_.size(), bytesLeft_));
    filled_ = wanted == 0 ? 0 : file_.read({buffer_.data(), wanted});
    position_ = 0;
    bytesLeft_ -= filled_;
  }
  if (position_ == filled_ || buffer_[position_] == kEndOfFileMark) ended_ = true;
  return !ended_;
}

bool DosTextReader::nextLine(std::string& line) {
  line.clear();
  // Keeps a file that ends in a line end from giving an extra empty line.
  if (!available()) return false;
  for (;;) {
    // A line cut short by a read error is not handed out.
    if (!available()) return readError().empty();
    const char* start = buffer_.data() + position_;
    const size_t size = filled_ - position_;
    size_t length = 0;
    while (length < size && start[length] != '\n' && start[length] != '\r' &&
           start[length] != kEndOfFileMark) {
      ++length;
    }
    if (line.size() + length > kLineLimit) {
      line.clear();
      lineTooLong_ = true;
      ended_ = true;
      return false;
    }
    line.append(start, length);
    position_ += length;
    // The block ran out before a line end, so the next round refills and appends.
    if (length == size) continue;
    if (start[length] == kEndOfFileMark) {
      ended_ = true;
      return true;
    }
    ++position_;
    // available() may refill here, so a CR LF split across two blocks still counts as one line
    // end.
    if (start[length] == '\r' && available() && buffer_[position_] == '\n') ++position_;
    return true;
  }
}

}  // namespace trawl
