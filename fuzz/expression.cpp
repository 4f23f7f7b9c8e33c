// The expression compiler, one token a line, with character codes and
// columns; the compiled expression then runs over a few lines.
#include "cli/usage_screen.h"
#include "core/run_end.h"
#include "fuzz_input.h"
#include "platform/testing/test_platform.h"
#include "scan/paged_output.h"
#include "search/char_codes.h"
#include "search/expression_compiler.h"
#include "search/line_matcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trawl;
  fuzz::FuzzInput input(data, size);
  // Bit 0 asks for matching without regard to case, bit 1 goes to the matcher as its third
  // argument, and bit 3 hands the pager to finishExpression.
  const uint8_t options = input.byte();
  const std::vector<std::string> tokens = input.texts();
  for (const std::string& token : tokens) {
    fuzz::require(expandCharCodes(token).size() <= token.size(),
                  "character codes never lengthen a text");
  }
  TestPlatform test;
  RunSettings settings;
  Pager pager(settings, test.console, test.keyboard);
  UsageScreen usage(test.console, test.process, test.fileSystem, settings, pager);
  SearchItems items;
  const bool ignoreCase = (options & 1) != 0;
  try {
    ExpressionCompiler compiler(items, usage);
    // The compiler gets each token together with the one before it; the first token has an empty
    // predecessor.
    std::string before;
    for (const std::string& token : tokens) {
      compiler.addExpressionToken(token, before);
      before = token;
    }
    compiler.finishExpression((options & 8) ? &pager : nullptr);
    if (ignoreCase) compiler.foldItemCase();
    expressionListing(items);
  } catch (const RunEnded&) {
    // The compiler may have stopped halfway through the items, so they are not matched against
    // anything.
    return 0;
  }
  LineMatcher matcher(items, ignoreCase, (options & 2) != 0);
  // The tokens serve a second time as the lines to search, which makes hits likely.
  for (const std::string& line : tokens) matcher.isHit(line);
  // texts() gives no empty text after a final separator, so the empty line is tried here for every
  // input.
  matcher.isHit("");
  return 0;
}
