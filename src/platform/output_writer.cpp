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
  if (!writeAll(fd_, buffer_)) {
    // The reader of the pipe has gone: the run ends silently, by SIGPIPE,
    // even when the signal was ignored when TRAWL started.
    if (errno == EPIPE) endBySignal(SIGPIPE);
    const std::string message =
        std::string("trawl: cannot write to standard output: ") + std::strerror(errno) + "\n";
    buffer_.clear();
    writeAll(STDERR_FILENO, message);
    endRun(255);
  }
  buffer_.clear();
}

}  // namespace trawl
