#pragma once

namespace trawl {

struct Run;

// Thrown to end the run early from wherever it is: the usage screen, Escape
// at a prompt, a help screen. The program entry catches it, flushes standard
// output, restores the terminal and ends the process with the status.
struct RunEnded {
  int status;
};

// Records the exit status and ends the run at once.
[[noreturn]] void endRun(Run& run, int status);

}  // namespace trawl
