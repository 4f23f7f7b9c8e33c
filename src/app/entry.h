#pragma once

namespace trawl {

struct Platform;

// Runs one search from start to end and returns the exit status: 0 hits
// found, 1 no hit, 250 the enumeration was stopped, 255 the run was abandoned
// (also when memory ran out, with a line on standard error). Standard output
// is flushed and the terminal restored before it returns.
int runProgram(Platform& platform);

}  // namespace trawl
