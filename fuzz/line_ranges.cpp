// The range specifications after /LINES, one token a blank-separated word.
#include "app/run.h"
#include "cli/tokens.h"
#include "fuzz_input.h"
#include "platform/testing/test_platform.h"
#include "search/line_range_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trawl;
  fuzz::FuzzInput input(data, size);
  Tokens tokens;
  tokens.tokens[1] = "/LINES";
  int count = 1;
  for (const std::string& word : input.texts(' ')) {
    if (count == kMaxTokens) break;
    tokens.tokens[++count] = word;
  }
  TestPlatform test;
  Run run(test.platform);
  int index = 1;
  if (parseLineRanges(run, tokens, index)) {
    fuzz::require(index >= 1 && index <= count, "the ranges end within the tokens");
    for (const LineRange& range : run.lineRanges.ranges) {
      fuzz::require(range.line2 <= run.lineRanges.highestRangeLine,
                    "no range reaches beyond the highest range line");
    }
  }
  return 0;
}
