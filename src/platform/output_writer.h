#pragma once

#include <string>
#include <string_view>

#include "platform/unwritten_output.h"

namespace trawl {

// The one buffered writer of a file descriptor (standard output). A failed
// write ends the run with a line on standard error and status 255; a closed
// pipe ends the process by SIGPIPE. A writer told to keepOnInterrupt lets
// Ctrl-C write its unwritten bytes before the process ends.
class OutputWriter {
 public:
  explicit OutputWriter(int fd) : fd_(fd) {}
  ~OutputWriter() {
    if (keptOnInterrupt_) setUnwrittenOutput(-1, {});
  }
  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;

  void keepOnInterrupt() {
    keptOnInterrupt_ = true;
    setUnwrittenOutput(fd_, buffer_);
  }

  void write(std::string_view bytes) {
    if (keptOnInterrupt_) holdInterrupt();
    buffer_.append(bytes);
    if (keptOnInterrupt_) setUnwrittenOutput(fd_, buffer_);
    if (buffer_.size() >= kFlushSize) flush();
  }
  void flush();

 private:
  static constexpr size_t kFlushSize = 1 << 16;

  // Drops the buffered bytes, written or lost; a Ctrl-C then has none to
  // write.
  void clearBuffer() {
    buffer_.clear();
    if (keptOnInterrupt_) setUnwrittenOutput(fd_, {});
  }

  int fd_;
  bool keptOnInterrupt_ = false;
  std::string buffer_;
};

}  // namespace trawl
