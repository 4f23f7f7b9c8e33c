#include "app/initialize_run.h"

#include "app/run.h"
#include "cli/parameter_string.h"
#include "cli/switch_pass.h"
#include "cli/tokens.h"
#include "cli/usage_screen.h"
#include "files/attr_spec.h"
#include "scan/paged_output.h"

namespace trawl {

void initializeRun(Run& run, bool showUsageOnly) {
  if (showUsageOnly) showUsage(run);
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
    printLine(run, "Required parameters not provided.");
    showUsage(run);
  }
  runSwitchPass(run, tokens);
}

}  // namespace trawl
