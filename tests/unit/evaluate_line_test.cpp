/*
 * Checks two steps in the handling of a line: LineMatcher decides from a list of search items
 * whether the line is a hit, and the writer of a TestRun puts hits on the console. The table test
 * needs only the matcher. The other tests call beginFile first, clear the console, and then pass
 * on to writer.hit only the lines that isHit accepts, so the expected text is what the hits
 * themselves add.
 */
#include <gtest/gtest.h>

#include "platform/testing/test_platform.h"
#include "scan/hit_writer.h"
#include "search/line_matcher.h"
#include "search_item_builders.h"
#include "test_run.h"

namespace trawl {
namespace {

struct MatchCase {
  std::string name;
  // Operators refer to other items by number, counted from 1: operatorItem(kAnd, 1, 2) joins the
  // first two. In these rows the operator stands last and gives the result for the line.
  std::vector<SearchItem> items;
  std::string line;
  bool hit;
  // Last and with defaults, so that most rows can leave both flags out.
  bool ignoreCase = false;
  bool invert = false;
};

// Columns count from 1 and limit where a match starts, not where it ends. For "ab" in 5 to 9,
// "xxabxxabxxxx" hits at column 7 although column 3 is too early, "xxxxxxxxab" still hits at
// column 9, and a match at column 12 is too late. A single column fixes the start.
std::vector<MatchCase> matchCases() {
  // 35 characters long. A line that agrees in the first 34 and then differs must not be a hit.
  const std::string long35 = "abcdefghijklmnopqrstuvwxyz012345678";
  // An empty string needs a column that exists: it misses an empty line and the range 4 to 5 of
  // "abc", but with a fixed column it matches even beyond the end. The bytes 0x9A and 0x81 are the
  // capital and small u with umlaut in code page 850. Their literals are split because the B or b
  // that follows would be read as another hex digit.
  return {
      {"anywhere", {stringItem("bc")}, "abcd", true},
      {"anywhere_missing", {stringItem("bd")}, "abcd", false},
      {"column_range_first_from_pos", {stringItem("ab", 5, 9)}, "xxabxxabxxxx", true},
      {"column_range_too_late", {stringItem("ab", 5, 9)}, "xxabxxxxxxxab", false},
      {"column_range_at_its_last_column", {stringItem("ab", 5, 9)}, "xxxxxxxxab", true},
      {"column_range_start_beyond_line", {stringItem("ab", 5, 9)}, "xab", false},
      {"fixed_column", {stringItem("AB", 4)}, "xyzAB...", true},
      {"fixed_column_one_off", {stringItem("AB", 4)}, "xyzzAB", false},
      {"fixed_column_cut_by_line_end", {stringItem("AB", 4)}, "xyzA", false},
      {"empty_needle_anywhere", {stringItem("")}, "a", true},
      {"empty_needle_empty_line", {stringItem("")}, "", false},
      {"empty_needle_fixed_column_always", {stringItem("", 7)}, "", true},
      {"empty_needle_range_within_line", {stringItem("", 3, 5)}, "abc", true},
      {"empty_needle_range_beyond_line", {stringItem("", 4, 5)}, "abc", false},
      {"empty_needle_range_reversed", {stringItem("", 3, 2)}, "abcdef", false},
      {"and", {stringItem("a"), stringItem("b"), operatorItem(kAnd, 1, 2)}, "ab", true},
      {"and_one_missing",
       {stringItem("a"), stringItem("c"), operatorItem(kAnd, 1, 2)},
       "ab",
       false},
      {"or", {stringItem("x"), stringItem("b"), operatorItem(kOr, 1, 2)}, "ab", true},
      {"xor_both", {stringItem("a"), stringItem("b"), operatorItem(kXor, 1, 2)}, "ab", false},
      {"xor_one", {stringItem("a"), stringItem("c"), operatorItem(kXor, 1, 2)}, "ab", true},
      {"not", {stringItem("a"), operatorItem(kNot, 1)}, "b", true},
      {"unknown_operator_is_false", {stringItem("a"), operatorItem(9, 1, 1)}, "a", false},
      {"invert_true_line", {stringItem("a")}, "a", false, false, true},
      {"invert_false_line", {stringItem("a")}, "b", true, false, true},
      {"ignore_case", {stringItem("ABC")}, "aBc", true, true},
      {"ignore_case_code_page_850",
       {stringItem("\x9A"
                   "BER")},
       "\x81"
       "ber",
       true,
       true},
      {"ignore_case_a_with_ordinal",
       {stringItem("ABC")},
       "\xA6"
       "bc",
       true,
       true},
      {"ignore_case_fixed_column", {stringItem("AB", 2)}, "xaB", true, true},
      {"ignore_case_fixed_column_one_off", {stringItem("AB", 2)}, "xxaB", false, true},
      {"ignore_case_column_range", {stringItem("AB", 2, 3)}, "xxaB", true, true},
      {"case_matters_without_i", {stringItem("ABC")}, "aBc", false},
      // Strings longer than 30 characters match in full.
      {"long_string_whole", {stringItem(long35)}, "x" + long35 + "y", true},
      {"long_string_first_30_only", {stringItem(long35)}, long35.substr(0, 34) + "!", false},
      {"long_string_fixed_column", {stringItem(long35, 2)}, "x" + long35, true},
      {"long_string_fixed_column_longer_line", {stringItem(long35, 2)}, "x" + long35 + "z", true},
  };
}

TEST(LineMatcher, EvaluatesAsTheTableSays) {
  for (const MatchCase& c : matchCases()) {
    SearchItems items;
    items.items = c.items;
    LineMatcher matcher(items, c.ignoreCase, c.invert);
    EXPECT_EQ(matcher.isHit(c.line), c.hit) << c.name;
  }
}

struct OutputCase {
  std::string name;
  bool numberLines;
  bool countOnly;
  bool showHeader;
  bool showEmpty;
  std::string output;
  // Hits are counted even when countOnly keeps their lines from being written.
  int64_t fileHits;
};

// Two hits, lines 7 and 9; a line that is no hit between them.
TEST(EvaluateLine, WritesHitsAsTheRunAsks) {
  // With showEmpty off, the header waits for the first hit and so survives the clearing of the
  // output. If only counts are wanted, just the line break of that header appears at the hit; with
  // showHeader off, nothing is held back.
  const std::vector<OutputCase> cases = {
      {"plain", false, false, true, true, "abc\nxabc\n", 2},
      {"numbered", true, false, true, true, "[7]abc\n[9]xabc\n", 2},
      {"header_deferred", false, false, true, false, "\n--------- C:\\A.TXT\nabc\nxabc\n", 2},
      {"count_only", false, true, true, true, "", 2},
      {"count_only_deferred_header", false, true, true, false, "\n", 2},
      {"no_header", true, false, false, false, "[7]abc\n[9]xabc\n", 2},
  };
  for (const OutputCase& c : cases) {
    TestPlatform tp;
    TestRun run(tp);
    SearchItems items;
    items.items = {stringItem("abc")};
    run.settings.numberLines = c.numberLines;
    run.settings.countOnly = c.countOnly;
    run.settings.showHeader = c.showHeader;
    run.settings.showEmpty = c.showEmpty;
    LineMatcher matcher(items, false, false);
    // What the start of the file writes is left out: only the hits count here.
    run.writer.beginFile("C:\\A.TXT");
    tp.console.output.clear();
    const std::pair<int64_t, std::string> lines[] = {{7, "abc"}, {8, "ab"}, {9, "xabc"}};
    for (const auto& [number, line] : lines) {
      if (matcher.isHit(line)) run.writer.hit(line, number);
    }
    EXPECT_EQ(tp.console.output, c.output) << c.name;
    EXPECT_EQ(run.writer.fileHits(), c.fileHits) << c.name;
  }
}

TEST(EvaluateLine, ShowsTheLineAsGivenUnderIgnoreCase) {
  TestPlatform tp;
  TestRun run(tp);
  SearchItems items;
  items.items = {stringItem("ABC")};
  // The writer's settings and the matcher each get the flag. Matching ignores case, but the line
  // must reach the console as it was read.
  run.settings.ignoreCase = true;
  LineMatcher matcher(items, true, false);
  run.writer.beginFile("F");
  tp.console.output.clear();
  const std::string_view line = "x aBc";
  if (matcher.isHit(line)) run.writer.hit(line, 1);
  EXPECT_EQ(tp.console.output, "x aBc\n");
}

}  // namespace
}  // namespace trawl
