#pragma once

namespace trawl {

struct Run;
struct Tokens;

// The pass over the tokens: switches set the run settings, the expression is
// compiled, the last token becomes the file specification; then the finishing
// checks. Every error ends the run on the usage screen.
void runSwitchPass(Run& run, const Tokens& tokens);

}  // namespace trawl
