/*
 * Checks how the command line is turned into RunSettings and search items, without searching any
 * file. Most tests build an InitializedRun from arguments and look at its settings, records and
 * output; endedWith is -1 when initialization finished and holds the status otherwise. Tests that
 * need a special host, a filter file or a raw command tail prepare a TestPlatform first, then
 * construct a TestRun on it and call initialize. Switches count only until the expression begins,
 * so their order among the other arguments matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "run_fixture.h"

namespace trawl {
namespace {

// Puts a search item and a file specification after the switches. Without them the run would end
// for lack of required parameters before the settings could be checked.
std::vector<std::string> withSearch(std::vector<std::string> switches) {
  switches.push_back("foo");
  switches.push_back("X.TXT");
  return switches;
}

TEST(SwitchPass, LeavesTheDefaultsWithoutSwitches) {
  const InitializedRun result(withSearch({}));
  // Stops the test here if the run was abandoned, so the settings below come from a finished
  // initialization.
  ASSERT_EQ(result.endedWith, -1);
  const RunSettings& s = result.settings();
  EXPECT_FALSE(s.recurse);
  EXPECT_FALSE(s.debug);
  EXPECT_FALSE(s.filterOn);
  EXPECT_TRUE(s.showHeader);
  EXPECT_FALSE(s.countOnly);
  EXPECT_FALSE(s.ignoreCase);
  EXPECT_FALSE(s.numberLines);
  EXPECT_FALSE(s.invert);
  EXPECT_EQ(s.pauseLines, 0);
  EXPECT_EQ(s.waitMode, 2);
  EXPECT_TRUE(s.showEmpty);
  EXPECT_TRUE(s.useColor);
  EXPECT_EQ(s.fileSpec, "X.TXT");
  EXPECT_EQ(s.attrInclude, 0);
  EXPECT_EQ(s.attrExclude, 7);
  EXPECT_EQ(result.output(), "");
}

TEST(SwitchPass, WaitsAtTheEndUnderAWindowsHost) {
  TestPlatform platform(withSearch({}));
  // Set before initialize, which picks the wait mode: 0 under this host, where the test above gets
  // 2.
  platform.process.windows = {3, 10};
  TestRun run(platform);
  run.initialize();
  EXPECT_EQ(run.settings.waitMode, 0);
}

// One row of the table: the switches to apply, a predicate that must hold for the resulting
// settings, and a label that identifies the row when it fails.
struct SwitchCase {
  std::vector<std::string> switches;
  std::function<bool(const RunSettings&)> holds;
  const char* what;
};

TEST(SwitchPass, AppliesTheSwitchTable) {
  // Of two opposing switches the later one decides. /I=NAME.INI leaves ignoreCase off, unlike
  // plain /I. /P takes its line count from the screen, /P20 gives it outright, and /PX sets no
  // pause. The count wraps at 16 bits: 70000 - 65536 = 4464. /ATTR= replaces the default masks
  // instead of adding to them: a-r includes 32 and excludes 1, and an empty list clears both,
  // although attrExclude is 7 by default.
  const std::vector<SwitchCase> cases = {
      {{"/C"}, [](const RunSettings& s) { return s.countOnly; }, "/C"},
      {{"/C", "/-C"}, [](const RunSettings& s) { return !s.countOnly; }, "last wins"},
      {{"/MONO"}, [](const RunSettings& s) { return !s.useColor; }, "/MONO"},
      {{"/-COLOR", "/-MONO"}, [](const RunSettings& s) { return s.useColor; }, "/-MONO"},
      {{"/-EMPTY"}, [](const RunSettings& s) { return !s.showEmpty; }, "/-EMPTY"},
      {{"/FILTER"},
       [](const RunSettings& s) { return s.filterOn && s.filterFile.empty(); },
       "/FILTER"},
      {{"/FILTER="},
       [](const RunSettings& s) { return s.filterOn && s.filterFile.empty(); },
       "/FILTER= with no name"},
      {{"/FILTER", "/-FILTER"}, [](const RunSettings& s) { return !s.filterOn; }, "/-FILTER"},
      {{"/-HEADER"}, [](const RunSettings& s) { return !s.showHeader; }, "/-HEADER"},
      {{"/-HEADER", "/HEADING"}, [](const RunSettings& s) { return s.showHeader; }, "/HEADING"},
      {{"/-HEAD", "/HEAD"}, [](const RunSettings& s) { return s.showHeader; }, "/HEAD"},
      {{"/I"}, [](const RunSettings& s) { return s.ignoreCase; }, "/I"},
      {{"/I", "/-I"}, [](const RunSettings& s) { return !s.ignoreCase; }, "/-I"},
      {{"/I=NAME.INI"}, [](const RunSettings& s) { return !s.ignoreCase; }, "/I=NAME.INI"},
      {{"/INULL", "/INUL:", "/Q", "/ENV", "/-ENV"},
       [](const RunSettings& s) { return s.fileSpec == "X.TXT"; },
       "ignored switches"},
      {{"/N"}, [](const RunSettings& s) { return s.numberLines; }, "/N"},
      {{"/P"}, [](const RunSettings& s) { return s.pauseLines == 24; }, "/P on 25 rows"},
      {{"/PAUSE"}, [](const RunSettings& s) { return s.pauseLines == 24; }, "/PAUSE"},
      {{"/P-1"}, [](const RunSettings& s) { return s.pauseLines == 24; }, "/P-1"},
      {{"/P20"}, [](const RunSettings& s) { return s.pauseLines == 20; }, "/P20"},
      {{"/PX"}, [](const RunSettings& s) { return s.pauseLines == 0; }, "/PX"},
      {{"/P20", "/-PAUSE"}, [](const RunSettings& s) { return s.pauseLines == 0; }, "/-PAUSE"},
      {{"/P70000"}, [](const RunSettings& s) { return s.pauseLines == 4464; }, "/P wraps"},
      {{"/S"}, [](const RunSettings& s) { return s.recurse; }, "/S"},
      {{"/V"}, [](const RunSettings& s) { return s.invert; }, "/V"},
      {{"/W"}, [](const RunSettings& s) { return s.waitMode == 1; }, "/W"},
      {{"/W0"}, [](const RunSettings& s) { return s.waitMode == 0; }, "/W0"},
      {{"/W0", "/-W"}, [](const RunSettings& s) { return s.waitMode == 2; }, "/-W"},
      {{"/DEBUG"}, [](const RunSettings& s) { return s.debug; }, "/DEBUG"},
      {{"/attr=a-r"},
       [](const RunSettings& s) { return s.attrInclude == 32 && s.attrExclude == 1; },
       "/ATTR="},
      {{"/ATTR="},
       [](const RunSettings& s) { return s.attrInclude == 0 && s.attrExclude == 0; },
       "/ATTR= empty"},
  };
  for (const SwitchCase& c : cases) {
    const InitializedRun result(withSearch(c.switches));
    // A run that ended early stops the whole table, with its output shown; a predicate that fails
    // lets the remaining rows go on.
    ASSERT_EQ(result.endedWith, -1) << c.what << "\n" << result.output();
    EXPECT_TRUE(c.holds(result.settings())) << c.what;
  }
}

TEST(SwitchPass, LoadsANamedFilterFile) {
  TestPlatform platform(withSearch({"/filter=my.flt"}));
  // The name typed in lower case is looked up in upper case. Of the three lines only the two
  // assignments count as filters. The first uses hexadecimal character codes and turns a tab into
  // a space.
  platform.fileSystem.files["C:\\MY.FLT"] = "[TRAWL]\r\n&H09 = &H20\r\nA = b\r\n";
  TestRun run(platform);
  run.initialize();
  EXPECT_TRUE(run.settings.filterOn);
  EXPECT_EQ(run.settings.filterFile, "MY.FLT");
  ASSERT_TRUE(run.setup.filterTable);
  EXPECT_EQ((*run.setup.filterTable)['\t'], ' ');
  EXPECT_EQ((*run.setup.filterTable)['A'], 'b');
  // Characters without an assignment map to themselves, and case matters: the entry that yields b
  // leaves B alone.
  EXPECT_EQ((*run.setup.filterTable)['B'], 'B');
  EXPECT_EQ(platform.console.output, "12:34:56: Reading C:\\MY.FLT... 2 filters\n");
}

TEST(SwitchPass, EndsOnTheUsageScreenWhenTheFilterFileIsBad) {
  const InitializedRun missing(withSearch({"/FILTER=NONE.FLT"}));
  EXPECT_EQ(missing.endedWith, 255);
  // The message comes first and the usage screen, which begins with TRAWL, follows it directly.
  EXPECT_EQ(missing.output().rfind("Could not find filter file: C:\\NONE.FLT\nTRAWL", 0), 0u);

  TestPlatform platform(withSearch({"/FILTER=BAD.FLT"}));
  // The right side has two characters where one is allowed. The progress line is already out by
  // then, so the error text continues it on the same line.
  platform.fileSystem.files["C:\\BAD.FLT"] = "a = bc\n";
  TestRun run(platform);
  EXPECT_THROW(run.initialize(), RunEnded);
  EXPECT_EQ(platform.console.output.rfind(
                "12:34:56: Reading C:\\BAD.FLT...ERROR in a\n"
                "Both character lookup characters must be one character in length only.\nTRAWL",
                0),
            0u);

  // Without /FILTER on, the named file is not read at all.
  const InitializedRun off(withSearch({"/FILTER=NONE.FLT", "/-FILTER"}));
  EXPECT_EQ(off.endedWith, -1);
}

TEST(SwitchPass, TurnsAScreenPauseIntoLines) {
  // Heights of 25, 43, 49 and 50 rows give one line less, as do those below 25, but never less
  // than 1. Other heights, such as 28 and 60, fall back to 24.
  for (const auto& [rows, lines] : std::vector<std::pair<int, int>>{{25, 24},
                                                                    {43, 42},
                                                                    {49, 48},
                                                                    {50, 49},
                                                                    {28, 24},
                                                                    {60, 24},
                                                                    {24, 23},
                                                                    {10, 9},
                                                                    {2, 1},
                                                                    {1, 1}}) {
    TestPlatform platform(withSearch({"/P"}));
    platform.console.rows = rows;
    TestRun run(platform);
    run.initialize();
    EXPECT_EQ(run.settings.pauseLines, lines) << rows;
  }
}

TEST(SwitchPass, SendsTokensToTheExpressionOnceItHasBegun) {
  const InitializedRun inExpression({"foo", "/N", "X.TXT"});
  ASSERT_EQ(inExpression.endedWith, -1);
  EXPECT_FALSE(inExpression.settings().numberLines);
  // Records are numbered from 1, so foo is record 1 and the late /N is record 2, a search string
  // that leaves numberLines off.
  EXPECT_EQ(inExpression.searchItems().record(2).text, "/N");
}

TEST(SwitchPass, SearchesForSwitchTextAfterIn) {
  const InitializedRun result({"/IN", "/X", "X.TXT"});
  ASSERT_EQ(result.endedWith, -1);
  // /IN takes no record of its own. It makes the next token text, though /X could otherwise be
  // taken for a switch.
  EXPECT_EQ(result.searchItems().record(1).text, "/X");
  EXPECT_EQ(result.settings().fileSpec, "X.TXT");
}

TEST(SwitchPass, TakesAQuotedSwitchAsASearchString) {
  TestPlatform platform;
  // Quotes matter only in the raw tail, where the parser can see them: /N is applied as a switch,
  // while "/C" starts the expression.
  platform.process.rawTail = " /N \"/C\" X.TXT";
  TestRun run(platform);
  run.initialize();
  EXPECT_TRUE(run.settings.numberLines);
  EXPECT_FALSE(run.settings.countOnly);
  EXPECT_EQ(run.setup.query.searchItems.record(1).text, "/C");
}

TEST(SwitchPass, TakesTheTokenBeforeAnEmptyQuotedOneAsTheLast) {
  TestPlatform platform;
  // The empty token makes A.TXT count as the last one, so it stays out of the expression and foo
  // is the only item. The file specification is still taken from the real end, B.TXT.
  platform.process.rawTail = " foo A.TXT \"\" B.TXT";
  TestRun run(platform);
  run.initialize();
  EXPECT_EQ(run.settings.fileSpec, "B.TXT");
  EXPECT_EQ(run.setup.query.searchItems.itemCount(), 1);
}

TEST(SwitchPass, LooksAtNoTokenAfterTheFiftyNinth) {
  std::vector<std::string> arguments(60, "w");
  const InitializedRun result(arguments);
  EXPECT_EQ(result.endedWith, 255);
  EXPECT_NE(result.output().find("Too many search items"), std::string::npos);

  std::vector<std::string> few;
  // Gives 30 words joined by 29 ORs, a well-formed expression of 59 tokens. X.TXT is then the
  // sixtieth, and the run fails just as it does with 60 plain words.
  for (int i = 0; i < 59; ++i) few.push_back(i % 2 ? "OR" : "w");
  few.push_back("X.TXT");
  const InitializedRun last(few);
  EXPECT_EQ(last.endedWith, 255);
  EXPECT_NE(last.output().find("Too many search items"), std::string::npos);
}

TEST(SwitchPass, WritesTheDebugLines) {
  const InitializedRun result({"/N", "/DEBUG", "/LINES", "1-5", "foo", "/P3", "X.TXT"});
  ASSERT_EQ(result.endedWith, -1);
  // Parameter lines start at 3 because /DEBUG itself is the second token, and 4 is absent because
  // /LINES consumed 1-5. /P3 comes after foo, so it is record 2 and the pause stays 0. Record 3
  // joins records 1 and 2 and has no text, which prints as 18 NUL characters; they need a
  // std::string, since a literal appended as a C string would stop at the first NUL. Switches that
  // are on print as -1.
  const std::string expected =
      "/DEBUG: /N /DEBUG /LINES 1-5 foo /P3 X.TXT\n"
      "DEBUG: Parm 3               /LINES\n"
      "Line ranges(s):       1 to      5\n"
      "DEBUG: Parm 5               foo\n"
      "DEBUG: Parm 6               /P3\n"
      "DEBUG: Parm 7               X.TXT\n"
      "DEBUG:\n"
      "  Item% CompStr             Len Pos Op1 Op2 Cond\n"
      "   1    foo                   3   0   0   0    0\n"
      "   2    /P3                   3   0   0   0    0\n"
      "   3    " +
      std::string(18, '\0') +
      "    0   0   1   2    3\n"
      "DEBUG: /P= 0  /N=-1  /I= 0  /V= 0  /C= 0  /HEADER=-1 \n";
  EXPECT_EQ(result.output(), expected);
}

}  // namespace
}  // namespace trawl
