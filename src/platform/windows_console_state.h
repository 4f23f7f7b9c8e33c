#pragma once

#include <cstdint>

namespace trawl {

// The console's input mode and text colours while TRAWL runs, and their
// restoration on every way the process ends: the normal end, Ctrl-C or
// Ctrl-Break (status 130) and a closed pipe (status 141). The state is
// process-wide, since the console's control handler runs on a thread of its
// own; a process has at most one console.

// Takes charge of the console: keys come from input (null: none), the screen
// is output (null: none). Sets the key mode and installs the control handler.
void adoptConsole(void* input, void* output);

// Puts the input mode and the colours back as they were found.
void restoreConsole();

// Puts the console back and ends the process with the status at once.
[[noreturn]] void endProcess(int status);

// Writes standard output's unwritten bytes (unwritten_output.h), which
// Ctrl-C keeps.
void writeUnwrittenOutput();

}  // namespace trawl
