#pragma once

#include "platform/console.h"
#include "scan/paged_output.h"

namespace trawl {

// Shows the code of every character of the PC character set, in both
// notations that search strings accept, in three screen parts with a key
// prompt between them, then the codes of the common special characters, and
// ends the run with status 255.
[[noreturn]] void codeHelpScreen(Console& console, Pager& pager);

}  // namespace trawl
