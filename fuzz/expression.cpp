// The expression compiler, one token a line, with character codes and
// columns; the compiled expression then runs over a few lines.
#include "app/run.h"
#include "app/run_end.h"
#include "fuzz_input.h"
#include "platform/testing/test_platform.h"
#include "search/char_codes.h"
#include "search/evaluate_line.h"
#include "search/expression_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trawl;
  fuzz::FuzzInput input(data, size);
  const uint8_t options = input.byte();
  const std::vector<std::string> tokens = input.texts();
  for (const std::string& token : tokens) {
    fuzz::require(expandCharCodes(token).size() <= token.size(),
                  "character codes never lengthen a text");
  }
  TestPlatform test;
  Run run(test.platform);
  run.settings.ignoreCase = (options & 1) != 0;
  run.settings.invert = (options & 2) != 0;
  run.settings.numberLines = (options & 4) != 0;
  run.settings.debug = (options & 8) != 0;
  try {
    ExpressionCompiler compiler(run);
    std::string before;
    for (const std::string& token : tokens) {
      compiler.addExpressionToken(token, before);
      before = token;
    }
    compiler.finishExpression();
    if (run.settings.ignoreCase) compiler.foldItemCase();
    expressionListing(run);
  } catch (const RunEnded&) {
    return 0;
  }
  LineEvaluator evaluator(run);
  for (const std::string& line : tokens) evaluator.evaluateLine(run, line, "C:\\A.TXT");
  evaluator.evaluateLine(run, "", "C:\\A.TXT");
  return 0;
}
