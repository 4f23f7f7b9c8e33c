// The command line through the parameter string, the tokens, the switch pass
// and the expression compiler: the first line is the command tail, the
// others NAME=VALUE environment variables.
#include "app/initialize_run.h"
#include "cli/tokens.h"
#include "core/run_end.h"
#include "fuzz_input.h"
#include "platform/testing/test_platform.h"
#include "search/expression_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trawl;
  fuzz::FuzzInput input(data, size);
  TestPlatform test;
  test.process.rawTail = " " + std::string(input.text());
  for (const std::string& variable : input.texts()) {
    const size_t equals = variable.find('=');
    test.process.environment[variable.substr(0, equals)] =
        equals == std::string::npos ? "" : variable.substr(equals + 1);
  }
  test.fileSystem.files["C:\\A.TXT"] = "some text\r\n";
  test.fileSystem.files["C:\\TRAWL.FLT"] = "a = b\r\n";
  RunSettings settings;
  Pager pager(settings, test.console, test.keyboard);
  UsageScreen usage(test.console, test.process, test.fileSystem, settings, pager);
  try {
    expressionListing(initializeRun(settings, test.platform, pager, usage).query.searchItems);
  } catch (const RunEnded&) {
  }

  const Tokens tokens = splitParameters(test.process.rawTail);
  fuzz::require(tokens.quotedFlags.size() == kMaxTokens, "one quoted flag per token");
  return 0;
}
