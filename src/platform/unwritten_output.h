#pragma once

#include <csignal>
#include <cstddef>
#include <string_view>

namespace trawl {

// Standard output's bytes not yet written, which Ctrl-C writes before the
// process ends, so that what was found is not lost. While held is set the
// bytes are changing: a Ctrl-C then only sets interruptWaits, and
// setUnwrittenOutput writes them and ends the process when it lets go.
// Inline, since the writer keeps it up to date at every write.
struct UnwrittenOutput {
  volatile sig_atomic_t fd = -1;
  const char* volatile data = nullptr;
  volatile size_t size = 0;
  volatile sig_atomic_t held = 0;
  volatile sig_atomic_t interruptWaits = 0;
};

extern UnwrittenOutput unwrittenOutput;

// Writes the bytes of a Ctrl-C that waited for them and ends by SIGINT.
[[noreturn]] void endByWaitingInterrupt();

inline void holdInterrupt() { unwrittenOutput.held = 1; }

inline void setUnwrittenOutput(int fd, std::string_view bytes) {
  unwrittenOutput.fd = fd;
  unwrittenOutput.data = bytes.data();
  unwrittenOutput.size = bytes.size();
  unwrittenOutput.held = 0;
  if (unwrittenOutput.interruptWaits) endByWaitingInterrupt();
}

// Whether a Ctrl-C waits for the bytes, held since holdInterrupt.
inline bool interruptWaiting() { return unwrittenOutput.interruptWaits; }

}  // namespace trawl
