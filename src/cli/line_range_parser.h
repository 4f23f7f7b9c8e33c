#pragma once

#include "cli/tokens.h"
#include "core/output.h"
#include "core/usage_exit.h"
#include "search/line_ranges.h"

namespace trawl {

// Reads the range specifications that follow the /LINES token at index into
// lineRanges, echoing each accepted range; moves index to the last token it
// consumed. A wrong specification, or none, ends the run on the usage screen
// after its message.
void parseLineRanges(const Tokens& tokens, int& index, LineRanges& lineRanges, Output& output,
                     UsageExit& usage);

}  // namespace trawl
