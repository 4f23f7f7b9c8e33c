#pragma once

#include <string_view>

#include "cli/tokens.h"
#include "core/output.h"
#include "platform/platform.h"

namespace trawl {

// Hints on standard error where a POSIX shell changed a command line before
// TRAWL saw it. They never change what the run does.

// Two search items that name files of the current directory (a wildcard that
// the shell expanded), and a file specification that begins with '/' and
// names a host path (read as a switch). lastToken is the index of the token
// that stands where the file specification goes.
void writeShellHints(const Tokens& tokens, int lastToken, Platform& platform, Output& output);

// A switch that stands inside the expression is searched for as text.
void writeLateSwitchHint(Output& output, std::string_view token);

}  // namespace trawl
