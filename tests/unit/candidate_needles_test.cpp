/*
 * Checks which strings the candidate scan may look for in place of the whole expression.
 * Expressions are compiled from typed arguments by a test run, or built record by record where an
 * empty needle is wanted.
 */
#include "search/candidate_needles.h"

#include <gtest/gtest.h>

#include "core/run_end.h"
#include "platform/testing/test_platform.h"
#include "search_item_builders.h"
#include "test_run.h"

namespace trawl {
namespace {

// The file name completes the command line, so that initialize compiles the expression. An early
// end of the run is reported as a failure with its console output.
std::optional<std::vector<std::string>> needlesOf(const std::vector<std::string>& expression) {
  std::vector<std::string> arguments = expression;
  arguments.push_back("FILE.TXT");
  TestPlatform tp(arguments);
  TestRun run(tp);
  try {
    run.initialize();
  } catch (const RunEnded&) {
    ADD_FAILURE() << tp.console.output;
  }
  return candidateNeedles(run.setup.query.searchItems, run.settings.ignoreCase);
}

using Needles = std::optional<std::vector<std::string>>;

TEST(CandidateNeedles, NamesWhatEveryHitMustHold) {
  // OR and XOR need both strings, as either one can make the hit. A NOT under OR leaves no needle,
  // since a line may hit by lacking xyz; under AND the other operand still must occur.
  const std::vector<std::pair<std::vector<std::string>, Needles>> cases = {
      {{"abc"}, std::vector<std::string>{"abc"}},
      {{"abc", "5"}, std::vector<std::string>{"abc"}},
      {{"abc", "OR", "xyz"}, std::vector<std::string>{"abc", "xyz"}},
      {{"abc", "XOR", "xyz"}, std::vector<std::string>{"abc", "xyz"}},
      {{"abc", "OR", "abc"}, std::vector<std::string>{"abc"}},
      {{"/I", "abc"}, std::vector<std::string>{"ABC"}},
      // AND needs only the rarer of its operands.
      {{"the", "AND", "Zq7"}, std::vector<std::string>{"Zq7"}},
      {{"Zq7", "xyz"}, std::vector<std::string>{"Zq7"}},
      {{"NOT", "abc"}, std::nullopt},
      {{"abc", "OR", "NOT", "xyz"}, std::nullopt},
      {{"abc", "AND", "NOT", "xyz"}, std::vector<std::string>{"abc"}},
  };
  for (const auto& [expression, expected] : cases) {
    EXPECT_EQ(needlesOf(expression), expected) << expression[0] << " " << expression.size();
  }
}

// An empty needle is found in every line that is not empty: nothing to
// look for.
TEST(CandidateNeedles, EmptyNeedleNamesNothing) {
  SearchItems items;
  items.items.push_back(stringItem(""));
  EXPECT_EQ(candidateNeedles(items, false), std::nullopt);
  items.items.push_back(stringItem("abc"));
  items.items.push_back(operatorItem(kAnd, 1, 2));
  EXPECT_EQ(candidateNeedles(items, false), (std::vector<std::string>{"abc"}));
  // Only the operator changes. Under AND a hit still has to hold abc, but under OR the empty
  // operand can make the hit without it.
  items.items.back().Cond = kOr;
  EXPECT_EQ(candidateNeedles(items, false), std::nullopt);
}

}  // namespace
}  // namespace trawl
