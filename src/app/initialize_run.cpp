#include "app/initialize_run.h"

#include "app/run.h"
#include "app/run_end.h"
#include "cli/parameter_string.h"
#include "cli/switch_pass.h"
#include "cli/tokens.h"
#include "cli/usage_screen.h"
#include "files/attr_spec.h"
#include "scan/paged_output.h"
#include "trawl_version.h"

namespace trawl {

namespace {

// "--help" or "--version" as the whole command line, which no run of the
// switches can be, answers it and ends the run with status 0.
void answerLoneOption(Run& run) {
  const std::string line = commandLine(run.platform.process);
  if (line == "--help") {
    run.platform.console.clearScreen();
    showUsage(run, {}, 0);
  }
  if (line == "--version") {
    printLine(run, "trawl " TRAWL_VERSION);
    endRun(run, 0);
  }
}

}  // namespace

void initializeRun(Run& run, bool showUsageOnly) {
  if (showUsageOnly) showUsage(run);
  answerLoneOption(run);
  RunSettings& s = run.settings;
  s = RunSettings{};
  run.lineRanges.highestRangeLine = 0;
  const AttrMasks masks = *parseAttrSpec(kDefaultAttrSpec);
  s.attrInclude = masks.include;
  s.attrExclude = masks.exclude;
  s.waitMode = run.platform.process.windowsVersion().major != 0 ? 0 : 2;

  const std::string parameters = buildParameterString(run);
  const Tokens tokens = splitParameters(parameters);
  if (commandLine(run.platform.process).empty()) {
    showUsage(run, "Required parameters not provided.");
  }
  runSwitchPass(run, tokens);
}

}  // namespace trawl
