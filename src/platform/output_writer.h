#pragma once

#include <string>
#include <string_view>

namespace trawl {

// The one buffered writer of a file descriptor (standard output). A failed
// write ends the run with a line on standard error and status 255; a closed
// pipe ends the process by SIGPIPE.
class OutputWriter {
 public:
  explicit OutputWriter(int fd) : fd_(fd) {}
  ~OutputWriter() = default;
  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;

  void write(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushSize) flush();
  }
  void flush();

 private:
  static constexpr size_t kFlushSize = 1 << 16;
  int fd_;
  std::string buffer_;
};

}  // namespace trawl
