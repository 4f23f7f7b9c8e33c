#include "platform/output_writer.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "app/run_end.h"
#include "platform/terminal_mode.h"

namespace trawl {

OutputWriter::~OutputWriter() {
  if (keptOnInterrupt_) setUnwrittenOutput(-1, {});
}

void OutputWriter::keepOnInterrupt() {
  keptOnInterrupt_ = true;
  setUnwrittenOutput(fd_, buffer_);
}

void OutputWriter::appendKept(std::string_view bytes) {
  holdInterrupt();
  buffer_.append(bytes);
  setUnwrittenOutput(fd_, buffer_);
}

void OutputWriter::flush() {
  if (keptOnInterrupt_) holdInterrupt();
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    // Ctrl-C while the output takes nothing: the rest cannot be written.
    if (written < 0 && errno == EINTR && keptOnInterrupt_ && interruptWaiting()) {
      endBySignal(SIGINT);
    }
    if (written < 0 && errno == EINTR) continue;
    // The reader of the pipe has gone: the run ends silently, by SIGPIPE,
    // even when the signal was ignored when TRAWL started.
    if (written < 0 && errno == EPIPE) endBySignal(SIGPIPE);
    if (written <= 0) {
      const std::string message =
          std::string("trawl: cannot write to standard output: ") + std::strerror(errno) + "\n";
      buffer_.clear();
      if (keptOnInterrupt_) setUnwrittenOutput(fd_, {});
      (void)!::write(STDERR_FILENO, message.data(), message.size());
      throw RunEnded{255};
    }
    done += static_cast<size_t>(written);
  }
  buffer_.clear();
  if (keptOnInterrupt_) setUnwrittenOutput(fd_, {});
}

}  // namespace trawl
