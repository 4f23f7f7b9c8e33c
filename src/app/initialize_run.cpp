#include "app/initialize_run.h"

#include <string>

#include "cli/parameter_string.h"
#include "cli/tokens.h"
#include "core/run_end.h"
#include "files/attr_spec.h"
#include "trawl_version.h"

namespace trawl {
namespace {

// "--help" or "--version" as the whole command line, which no run of the
// switches can be, answers it and ends the run with status 0.
void answerLoneOption(Platform& platform, Pager& pager, UsageScreen& usage) {
  const std::string line = commandLine(platform.process);
  if (line == "--help") {
    platform.console.clearScreen();
    usage.showAsHelp();
  }
  if (line == "--version") {
    pager.printLine("trawl " TRAWL_VERSION);
    endRun(0);
  }
}

}  // namespace

SwitchPassResult initializeRun(RunSettings& settings, Platform& platform, Pager& pager,
                               UsageScreen& usage) {
  settings = RunSettings{};
  answerLoneOption(platform, pager, usage);
  const AttrMasks masks = *parseAttrSpec(kDefaultAttrSpec);
  settings.attrInclude = masks.include;
  settings.attrExclude = masks.exclude;
  settings.waitMode = platform.process.windowsVersion().major != 0 ? 0 : 2;

  const std::string parameters = buildParameterString(platform, pager);
  const Tokens tokens = splitParameters(parameters);
  if (commandLine(platform.process).empty()) usage.failWith("Required parameters not provided.");
  return runSwitchPass(tokens, settings, platform, pager, usage);
}

}  // namespace trawl
