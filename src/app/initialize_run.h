#pragma once

#include "cli/switch_pass.h"
#include "cli/usage_screen.h"
#include "core/run_settings.h"
#include "platform/platform.h"
#include "scan/paged_output.h"

namespace trawl {

// Sets the default settings, builds and splits the parameter string, runs
// the switch pass and compiles the expression. Returns only when the run can
// go ahead, with the query and the filter table; otherwise the run ends on
// the usage screen.
SwitchPassResult initializeRun(RunSettings& settings, Platform& platform, Pager& pager,
                               UsageScreen& usage);

}  // namespace trawl
