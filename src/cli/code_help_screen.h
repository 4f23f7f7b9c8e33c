#pragma once

namespace trawl {

struct Run;

// Shows the code of every character of the PC character set, in both
// notations that search strings accept, in three screen parts with a key
// prompt between them, then the codes of the common special characters, and
// ends the run with status 255.
[[noreturn]] void codeHelpScreen(Run& run);

}  // namespace trawl
