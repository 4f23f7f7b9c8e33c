#include "platform/output_writer.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "core/run_end.h"
#include "platform/terminal_mode.h"

namespace trawl {

void OutputWriter::flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (written < 0 && errno == EINTR) continue;
    // The reader of the pipe has gone: the run ends silently, by SIGPIPE,
    // even when the signal was ignored when TRAWL started.
    if (written < 0 && errno == EPIPE) endBySignal(SIGPIPE);
    if (written <= 0) {
      const std::string message =
          std::string("trawl: cannot write to standard output: ") + std::strerror(errno) + "\n";
      buffer_.clear();
      (void)!::write(STDERR_FILENO, message.data(), message.size());
      endRun(255);
    }
    done += static_cast<size_t>(written);
  }
  buffer_.clear();
}

}  // namespace trawl
