// The range specifications after /LINES, one token a blank-separated word.
#include "cli/line_range_parser.h"
#include "cli/tokens.h"
#include "cli/usage_screen.h"
#include "core/run_end.h"
#include "fuzz_input.h"
#include "platform/testing/test_platform.h"
#include "scan/paged_output.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trawl;
  fuzz::FuzzInput input(data, size);
  Tokens tokens;
  // The switch sits in slot 1 and the words follow from slot 2, so count is the index of the last
  // token filled.
  tokens.tokens[1] = "/LINES";
  int count = 1;
  // Two blanks in a row give an empty word, so the parser also meets empty tokens between others.
  for (const std::string& word : input.texts(' ')) {
    if (count == kMaxTokens) break;
    tokens.tokens[++count] = word;
  }
  TestPlatform test;
  RunSettings settings;
  Pager pager(settings, test.console, test.keyboard);
  UsageScreen usage(test.console, test.process, test.fileSystem, settings, pager);
  LineRanges ranges;
  int index = 1;
  try {
    parseLineRanges(tokens, index, ranges, pager, usage);
  } catch (const RunEnded&) {
    return 0;
  }
  // The parser moves index by reference. It may leave it on the switch or take it up to the last
  // token, but not past it.
  fuzz::require(index >= 1 && index <= count, "the ranges end within the tokens");
  for (const LineRange& range : ranges.ranges) {
    fuzz::require(range.line1 >= 1 && range.line1 <= range.line2, "a range runs forward");
    fuzz::require(range.line2 <= ranges.highestRangeLine,
                  "no range reaches beyond the highest range line");
  }
  return 0;
}
