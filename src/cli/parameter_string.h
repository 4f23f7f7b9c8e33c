#pragma once

#include <string>

namespace trawl {

struct Run;
class Process;

// The command line: the command tail as typed, less blanks at both ends; the
// system's upper-cased copy when the typed tail upper-cased differs from it.
std::string commandLine(const Process& process);

// Assembles the one parameter string that is split into tokens.
std::string buildParameterString(Run& run);

}  // namespace trawl
