#include "platform/output_writer.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "core/run_end.h"
#include "platform/terminal_mode.h"
#include "platform/write_all.h"

namespace trawl {

void OutputWriter::flush() {
  if (keptOnInterrupt_) holdInterrupt();
  // Not writeAll: a Ctrl-C while the output takes nothing ends the run here,
  // since the rest cannot be written.
  std::string_view rest = buffer_;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) {
      if (keptOnInterrupt_ && interruptWaiting()) endBySignal(SIGINT);
      continue;
    }
    if (written <= 0) {
      // The reader of the pipe has gone: the run ends silently, by SIGPIPE,
      // even when the signal was ignored when TRAWL started.
      if (errno == EPIPE) endBySignal(SIGPIPE);
      const std::string message =
          std::string("trawl: cannot write to standard output: ") + std::strerror(errno) + "\n";
      clearBuffer();
      writeAll(STDERR_FILENO, message);
      endRun(255);
    }
    rest.remove_prefix(static_cast<size_t>(written));
  }
  clearBuffer();
}

}  // namespace trawl
