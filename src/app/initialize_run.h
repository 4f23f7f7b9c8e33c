#pragma once

namespace trawl {

struct Run;

// Sets the defaults, builds and splits the parameter string, runs the switch
// pass and compiles the expression. Returns only when the run can go ahead;
// otherwise the run ends on the usage screen. showUsageOnly goes to the usage
// screen at once.
void initializeRun(Run& run, bool showUsageOnly);

}  // namespace trawl
