#pragma once

namespace trawl {

// Thrown to end the run early from wherever it is: the usage screen, Escape
// at a prompt, a help screen, a failed write to standard output. Only the
// program entry catches it; it flushes standard output, restores the terminal
// and ends the process with the status.
struct RunEnded {
  int status;
};

// Ends the run at once with the exit status; the one place that throws
// RunEnded.
[[noreturn]] void endRun(int status);

}  // namespace trawl
