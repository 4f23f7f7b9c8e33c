#pragma once

#include <optional>

#include "cli/tokens.h"
#include "core/run_settings.h"
#include "core/usage_exit.h"
#include "platform/platform.h"
#include "scan/paged_output.h"
#include "scan/translate_bytes.h"
#include "search/query.h"

namespace trawl {

// What the switch pass makes besides the settings: the query, and the lookup
// table of the filter file when one was loaded.
struct SwitchPassResult {
  Query query;
  std::optional<TranslationTable> filterTable;
};

// The pass over the tokens: switches set the settings, the expression is
// compiled, the last token becomes the file specification; then the finishing
// checks. Every error ends the run on the usage screen. The settings are not
// written after it.
SwitchPassResult runSwitchPass(const Tokens& tokens, RunSettings& settings, Platform& platform,
                               Output& output, UsageExit& usage);

}  // namespace trawl
