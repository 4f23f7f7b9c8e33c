#pragma once

#include <string>

#include "platform/platform.h"
#include "scan/paged_output.h"

namespace trawl {

// The command line: the command tail as typed, less blanks at both ends; the
// system's upper-cased copy when the typed tail upper-cased differs from it.
std::string commandLine(const Process& process);

// Assembles the one parameter string that is split into tokens, writing the
// messages about the initialization file and the DEBUG line; /?HEX shows the
// code help screen, which ends the run.
std::string buildParameterString(Platform& platform, Pager& pager);

}  // namespace trawl
