/*
 * Checks what a run reports outside its normal results: lines on standard error, exit statuses and
 * the moments at which the screen is flushed. ErrorRun carries a command line through
 * initialization only, and MissingNames skips even that, setting the run up by hand and calling
 * enumerateSpec directly. The flush test performs whole runs through runProgram. Many expectations
 * come in pairs, redirected and on the terminal, because some messages are written to standard
 * error only when standard output is redirected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/entry.h"
#include "core/run_end.h"
#include "files/enumerate_spec.h"
#include "platform/testing/test_platform.h"
#include "test_run.h"

namespace trawl {
namespace {

// A run initialised from a command line, standard output redirected or the
// console; what it wrote to standard error is in errors().
struct ErrorRun {
  // Keys stand ready in case initialization stops at a prompt. A.TXT and B.TXT exist because the
  // hint about expanded wildcards depends on search items that name files.
  explicit ErrorRun(const std::vector<std::string>& arguments, bool redirected = true)
      : test(arguments, redirected), run(test.platform) {
    test.keyboard.typedAtPrompts.assign(5, 'x');
    test.fileSystem.files["C:\\A.TXT"] = "alpha\n";
    test.fileSystem.files["C:\\B.TXT"] = "beta\n";
  }
  // Returns the status carried by RunEnded, or -1 when initialization came to its normal end. The
  // statuses expected here are 0 and 255, so -1 can't be mistaken for one.
  int initialize() {
    try {
      run.initialize();
    } catch (const RunEnded& ended) {
      return ended.status;
    }
    return -1;
  }
  const std::string& errors() const { return test.console.errorOutput; }

  // Must stay declared before run, which is constructed from test.platform: members are
  // initialized in order of declaration.
  TestPlatform test;
  TestRun run;
};

TEST(StandardError, NamesTheMessageOfAnAbandonedRunOnlyAwayFromTheTerminal) {
  // arguments, the line on standard error
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"/XYZ", "foo", "X.TXT"}, "trawl: Unexpected parameter \"/XYZ\"\n"},
      {{}, "trawl: Required parameters not provided.\n"},
      {{"foo"}, "trawl: Could not find a search term\n"},
      {{"/LINES", "5", "foo", "X.TXT"}, "trawl: Invalid \"n n\" specification for /LINES\n"},
      {{"/ATTR=Q", "foo", "X.TXT"},
       "trawl: Invalid attribute specified in /ATTR=, must be H, S, R, A, or combo\n"},
      {{"/FILTER=NONE.FLT", "foo", "X.TXT"}, "trawl: Could not find filter file: C:\\NONE.FLT\n"},
      {{"(", "foo", "X.TXT"}, "trawl: Mismatched parentheses\n"},
      {{"/?"}, ""},
  };
  // Each command line runs twice. Redirected, its message is named on standard error; on the
  // console that stays empty. The status is 255 both times, even for /?, which names no message in
  // either case.
  for (const auto& [arguments, line] : cases) {
    ErrorRun redirected(arguments);
    EXPECT_EQ(redirected.initialize(), 255);
    EXPECT_EQ(redirected.errors(), line) << line;
    ErrorRun console(arguments, false);
    EXPECT_EQ(console.initialize(), 255);
    EXPECT_EQ(console.errors(), "") << line;
  }
}

TEST(StandardError, HintsWhereTheShellChangedTheCommandLine) {
  // arguments, the hints on standard error (also on the console)
  const std::string expanded =
      "trawl: hint: the search items A.TXT and B.TXT name files here: if the shell expanded a "
      "wildcard, quote it ('*.txt')\n";
  // One search item that names a file gives no hint, and the last argument doesn't count, being
  // the file specification: {"A.TXT", "B.TXT"} has a single item. Late switches are recognized in
  // either case, as /p12 and /Lines show, but /usr and /P1X don't have the form of a switch. After
  // /IN, switch text is meant as text, so no hint follows.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"alpha", "A.TXT", "B.TXT", "X.TXT"}, expanded},
      {{"alpha", "OR", "A.TXT", "AND", "B.TXT", "X.TXT"}, expanded},
      {{"A.TXT", "X.TXT"}, ""},
      {{"A.TXT", "B.TXT"}, ""},
      {{"alpha", "/N", "X.TXT"},
       "trawl: hint: /N is searched for as text here: put switches first\n"},
      {{"alpha", "/p12", "/Lines", "X.TXT"},
       "trawl: hint: /p12 is searched for as text here: put switches first\n"
       "trawl: hint: /Lines is searched for as text here: put switches first\n"},
      {{"/IN", "/N", "X.TXT"}, ""},
      {{"alpha", "/usr", "/P1X", "X.TXT"}, ""},
  };
  for (const auto& [arguments, hints] : cases) {
    // On the console the line for an abandoned run is not written, so errors() holds hints alone.
    ErrorRun console(arguments, false);
    console.initialize();
    EXPECT_EQ(console.errors(), hints) << arguments[0];
  }
  ErrorRun quoted({}, false);
  // The quotes have to reach the parser, so the command line is given as a raw tail, set before
  // initialize reads it. A quoted "/N" is plainly meant as text and gets no hint.
  quoted.test.process.rawTail = " alpha \"/N\" X.TXT";
  quoted.initialize();
  EXPECT_EQ(quoted.errors(), "");
}

TEST(StandardError, HintsAtTheDriveFormOfAHostPathAsFileSpecification) {
  ErrorRun run({"alpha", "/etc/hosts"});
  // The hint depends on this entry: /no/such has none below and yields only the message about the
  // parameter.
  run.test.process.drivePaths["/etc/hosts"] = "c:/etc/hosts";
  EXPECT_EQ(run.initialize(), 255);
  EXPECT_EQ(run.errors(),
            "trawl: hint: /etc/hosts is read as a switch: write the file as c:/etc/hosts\n"
            "trawl: Unexpected parameter \"/etc/hosts\"\n");
  ErrorRun missing({"alpha", "/no/such"});
  EXPECT_EQ(missing.initialize(), 255);
  EXPECT_EQ(missing.errors(), "trawl: Unexpected parameter \"/no/such\"\n");
}

TEST(StandardError, AnswersLoneHelpAndVersionWithStatusZero) {
  ErrorRun help({"--help"});
  EXPECT_EQ(help.initialize(), 0);
  // rfind with position 0 can match only at the start, so a result of 0 means that the output
  // begins with this text.
  EXPECT_EQ(help.test.console.output.rfind("TRAWL ", 0), 0u);
  EXPECT_EQ(help.errors(), "");
  ErrorRun version({"--version"});
  EXPECT_EQ(version.initialize(), 0);
  EXPECT_EQ(version.test.console.output.rfind("trawl ", 0), 0u);
  // The first newline is also the last character, so the version is exactly one line.
  EXPECT_EQ(version.test.console.output.find('\n'), version.test.console.output.size() - 1);
  // Together with anything else they are no options.
  ErrorRun search({"--version", "A.TXT"});
  EXPECT_EQ(search.initialize(), -1);
}

// Holds a small tree with one file hidden by attribute and one directory that can't be listed. The
// settings are assigned directly because initialize is never called; hidden files are excluded
// through attrExclude.
class MissingNames : public ::testing::Test {
 protected:
  MissingNames() : run(test) {
    run.settings.useColor = false;
    test.fileSystem.files["C:\\A.TXT"] = "";
    test.fileSystem.files["C:\\SUB\\B.TXT"] = "";
    test.fileSystem.files["C:\\SUB\\LOCKED\\C.TXT"] = "";
    test.fileSystem.files["C:\\HIDDEN.TXT"] = "";
    test.fileSystem.attributes["C:\\HIDDEN.TXT"] = kHidden;
    run.settings.attrExclude = kHidden;
    test.fileSystem.unlistable.insert("C:\\SUB\\LOCKED");
  }
  // Returns everything written to standard error so far, not just by this call. A test must clear
  // errorOutput after a call that wrote something, or the old text shows up in the next result.
  std::string enumerate(std::string_view spec) {
    enumerateSpec(run.platform.fileSystem, run.pager, run.usage, run.settings, spec,
                  [](std::string_view) { return Flow::kGoOn; });
    return test.console.errorOutput;
  }

  TestPlatform test;
  TestRun run;
};

TEST_F(MissingNames, AreNamedWhenTheyHoldNoWildcard) {
  EXPECT_EQ(enumerate("NOSUCH.TXT"), "trawl: no such file: C:\\NOSUCH.TXT\n");
  test.console.errorOutput.clear();
  // None of these three is reported: a wildcard may match nothing, HIDDEN.TXT exists but is
  // excluded by its attribute, and SUB is a directory.
  EXPECT_EQ(enumerate("*.XYZ"), "");
  EXPECT_EQ(enumerate("HIDDEN.TXT"), "");
  EXPECT_EQ(enumerate("SUB"), "");
}

TEST_F(MissingNames, AreNotNamedOnTheTerminal) {
  test.console.redirected = false;
  EXPECT_EQ(enumerate("NOSUCH.TXT"), "");
}

TEST_F(MissingNames, DirectoriesThatCannotBeListedAreNamedUnderRecursion) {
  run.settings.recurse = true;
  const std::string locked =
      "trawl: cannot list directory C:\\SUB\\LOCKED\\ (access denied), skipped\n";
  EXPECT_EQ(enumerate("*.TXT"), locked);
  // Unlike a name that isn't found, a directory that can't be listed is reported on the terminal
  // as well.
  test.console.redirected = false;
  test.console.errorOutput.clear();
  EXPECT_EQ(enumerate("*.TXT"), locked);
  run.settings.recurse = false;
  test.console.errorOutput.clear();
  // LOCKED lies inside SUB, but without recursion it is not entered and so not reported.
  EXPECT_EQ(enumerate("SUB\\*.TXT"), "");
}

TEST(ScreenFlushes, ComeAtTheEndOfEveryFileAndAtPollsDuringAScan) {
  TestPlatform test({"hit", "(A.TXT B.TXT)"}, false);
  test.fileSystem.files["C:\\A.TXT"] = "hit in a\n";
  test.fileSystem.files["C:\\B.TXT"] = "hit in b\n";
  EXPECT_EQ(runProgram(test.platform), 0);
  const std::string& output = test.console.output;
  // Each entry of screenFlushes is the length of the output at that flush, which is why it can
  // serve as a substr count. The assertion stops the test before the entries are indexed.
  ASSERT_EQ(test.console.screenFlushes.size(), 2u);
  EXPECT_EQ(output.substr(0, test.console.screenFlushes[0]), "\n--------- C:\\A.TXT\nhit in a\n");
  EXPECT_EQ(test.console.screenFlushes[1], output.size());

  // A clock that passes 10 ms between polls: a flush at every poll in between.
  TestPlatform polled({"hit", "BIG.TXT"}, false);
  std::string big = "hit first\n";
  // The filler makes the file 1,200,010 bytes long, 100,000 lines of 12 bytes after the first 10,
  // so that the scan lasts for several polls. No filler line contains "hit".
  for (int line = 0; line < 100000; ++line) big += "filler line\n";
  polled.fileSystem.files["C:\\BIG.TXT"] = big;
  struct StepClock : Clock {
    std::string timeOfDay() const override { return "12:00:00"; }
    // Every call moves the time on, giving 1010, 1020 and so forth, so two readings are always at
    // least 10 ms apart. The method is const, hence the mutable counter.
    uint64_t milliseconds() const override { return now += 10; }
    mutable uint64_t now = 1000;
  } clock;
  Platform platform{polled.process, polled.fileSystem, polled.console, polled.keyboard, clock};
  EXPECT_EQ(runProgram(platform), 0);
  // Only a lower bound is checked, since the number of polls depends on how the scan proceeds. The
  // first flush shows the heading before the hit is out, the second the hit itself.
  ASSERT_GE(polled.console.screenFlushes.size(), 2u);
  EXPECT_EQ(polled.console.output.substr(0, polled.console.screenFlushes[0]),
            "\n--------- C:\\BIG.TXT\n");
  EXPECT_EQ(polled.console.output.substr(0, polled.console.screenFlushes[1]),
            "\n--------- C:\\BIG.TXT\nhit first\n");
}

}  // namespace
}  // namespace trawl
