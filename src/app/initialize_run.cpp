#include "app/initialize_run.h"

#include <string>

#include "cli/parameter_string.h"
#include "cli/tokens.h"
#include "files/attr_spec.h"

namespace trawl {

SwitchPassResult initializeRun(RunSettings& settings, Platform& platform, Pager& pager,
                               UsageScreen& usage) {
  settings = RunSettings{};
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
