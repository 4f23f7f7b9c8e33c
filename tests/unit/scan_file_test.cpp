/*
 * Searches files held in memory and compares the text, hit totals and control flow that result. A
 * ScanRun turns switches and an expression into settings and a query, then sends file names
 * through one FileScanner into the run's writer; a RecordingSink takes the writer's place where
 * the order of calls matters. Many tests repeat the same scan with both ScanPath values and expect
 * equal results. Initialization must come before scanning, which reads the settings, query and
 * filter table from the run. Output and hit totals add up over the scans of one run, so
 * independent cases build a new ScanRun.
 */
#include "scan/scan_file.h"

#include <gtest/gtest.h>

#include <map>

#include "core/run_end.h"
#include "platform/testing/test_platform.h"
#include "test_run.h"

namespace trawl {
namespace {

std::string repeat(std::string_view text, size_t times) {
  std::string result;
  for (size_t i = 0; i < times; ++i) result += text;
  return result;
}

// A run set up from switches and an expression, with files in memory.
struct ScanRun {
  // Takes the arguments without a file specification. Initialization that ends early is reported
  // as a test failure, together with what the console had been told.
  explicit ScanRun(std::vector<std::string> arguments, bool redirected = true)
      : tp(withFileSpec(std::move(arguments)), redirected) {
    try {
      run.initialize();
    } catch (const RunEnded&) {
      ADD_FAILURE() << tp.console.output;
    }
    // Drops whatever initialization wrote, so that tests compare the output of the scan alone.
    tp.console.output.clear();
  }
  // Puts the file specification last, after the expression: {"/N", "dog"} becomes /N dog C:\*.TXT.
  // The files that are scanned are still the ones named to scan, not the ones this pattern would
  // match.
  static std::vector<std::string> withFileSpec(std::vector<std::string> arguments) {
    arguments.push_back("C:\\*.TXT");
    return arguments;
  }
  // Scans the files in order through one scanner, as the enumeration would,
  // until one says stop.
  std::vector<Flow> scan(const std::vector<std::string>& names, ScanPath path) {
    std::vector<Flow> results;
    // The scanner lives for one call of scan, so state it keeps passes between the names of one
    // call but not between two calls. The writer belongs to the run and does carry over.
    FileScanner scanner(run.settings, run.setup.query, tp.fileSystem, run.services(),
                        run.setup.filterTable, path);
    for (const std::string& name : names) {
      results.push_back(scanner.scanFile(name, run.writer));
      // The stop itself is kept as the last result, and the names after it give no result at all.
      if (results.back() == Flow::kStop) break;
    }
    return results;
  }
  TestPlatform tp;
  // Must stay below tp: members are built in the order of declaration, and the run is made from
  // the platform.
  TestRun run{tp};
};

// One row of the table: name only labels a failure, arguments lack the file specification, and
// output is the exact console text.
struct ScanCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string output;
};

const std::string kText =
    "The quick brown fox\r\n"
    "jumps over\r\n"
    "the lazy dog\r\n"
    "\r\n"
    "THE END\r\n"
    "fox and dog\r\n";

std::vector<ScanCase> scanCases() {
  const std::string header = "\n--------- C:\\A.TXT\n";
  return {
      {"plain", {"fox"}, header + "The quick brown fox\nfox and dog\n"},
      {"numbered", {"/N", "dog"}, header + "[3]the lazy dog\n[6]fox and dog\n"},
      {"ignore_case",
       {"/I", "/N", "the"},
       header + "[1]The quick brown fox\n[3]the lazy dog\n[5]THE END\n"},
      {"invert", {"/V", "/N", "o"}, header + "[4]\n[5]THE END\n"},
      {"and", {"fox", "AND", "dog"}, header + "fox and dog\n"},
      {"or", {"/N", "lazy", "OR", "END"}, header + "[3]the lazy dog\n[5]THE END\n"},
      {"xor", {"/N", "fox", "XOR", "dog"}, header + "[1]The quick brown fox\n[3]the lazy dog\n"},
      {"not", {"/N", "NOT", "o"}, header + "[4]\n[5]THE END\n"},
      {"column", {"/N", "dog", "10"}, header + "[3]the lazy dog\n"},
      {"count", {"/C", "o"}, "\n--------- C:\\A.TXT: 4\n"},
      {"count_no_header", {"/C", "/-HEADER", "o"}, "--------- C:\\A.TXT: 4\n"},
      {"count_not_empty_no_hit", {"/C", "/-EMPTY", "zebra"}, ""},
      {"count_empty_no_hit", {"/C", "zebra"}, "\n--------- C:\\A.TXT: 0\n"},
      {"deferred_header", {"/-EMPTY", "END"}, header + "THE END\n"},
      {"deferred_header_no_hit", {"/-EMPTY", "zebra"}, ""},
      {"no_header", {"/-HEADER", "END"}, "THE END\n"},
      {"lines", {"/N", "/LINES", "2-3", "o"}, header + "[2]jumps over\n[3]the lazy dog\n"},
      {"filter", {"/FILTER", "/N", "END"}, header + "[5]THE END\n"},
      {"invert_count", {"/V", "/C", "fox"}, "\n--------- C:\\A.TXT: 4\n"},
  };
}

TEST(ScanFile, WritesWhatTheRunAsks) {
  for (const ScanCase& c : scanCases()) {
    for (const ScanPath path : {ScanPath::kEveryLine, ScanPath::kCandidateLines}) {
      // A new run for each path, so that neither output nor totals of the first reach the second.
      ScanRun scan(c.arguments);
      scan.tp.fileSystem.files["C:\\A.TXT"] = kText;
      EXPECT_EQ(scan.scan({"C:\\A.TXT"}, path), std::vector<Flow>{Flow::kGoOn}) << c.name;
      EXPECT_EQ(scan.tp.console.output, c.output) << c.name;
    }
  }
}

// Larger files, where the candidate path passes over many lines at once.
TEST(ScanFile, BothPathsAgreeOnLargeFiles) {
  std::string text;
  // Gives 72000 lines: 40000 numbered ones and a "fill" after four in every five. "needle" is in
  // 413 of them and "Other" in 40, so long stretches without a hit lie between the hits.
  for (int i = 0; i < 40000; ++i) {
    text += "line " + std::to_string(i) + (i % 97 == 0 ? " needle" : "") +
            (i % 1013 == 0 ? " Other" : "") + (i % 5 == 0 ? "\r\n" : "\r\nfill\r\n");
  }
  const std::vector<std::vector<std::string>> expressions = {
      {"/N", "needle"},         {"/N", "/I", "OTHER"},        {"/N", "needle", "OR", "Other"},
      {"/N", "/V", "line"},     {"/C", "needle", "AND", "7"}, {"/N", "/V", "/I", "needle"},
      {"/N", "needle", "7/12"},
  };
  for (const auto& arguments : expressions) {
    std::string outputs[2];
    int64_t totals[2];
    for (int path = 0; path < 2; ++path) {
      ScanRun scan(arguments);
      scan.tp.fileSystem.files["C:\\A.TXT"] = text;
      scan.scan({"C:\\A.TXT"}, path == 0 ? ScanPath::kEveryLine : ScanPath::kCandidateLines);
      outputs[path] = scan.tp.console.output;
      totals[path] = scan.run.writer.totalHits();
    }
    EXPECT_EQ(outputs[0], outputs[1]) << arguments[1];
    EXPECT_EQ(totals[0], totals[1]) << arguments[1];
    // Two paths that both found nothing would agree as well, so each expression must have hits.
    EXPECT_GT(totals[0], 0) << arguments[1];
  }
}

// A sink that notes what the scan tells it, one line per call.
class RecordingSink : public FileSink {
 public:
  // The text is copied into events during the call, so no view has to outlive it.
  void beginFile(std::string_view name) override { events += "begin " + std::string(name) + "\n"; }
  void hit(std::string_view line, int64_t lineNumber) override {
    events += "hit " + std::to_string(lineNumber) + " " + std::string(line) + "\n";
  }
  void note(std::string_view text) override { events += "note " + std::string(text) + "\n"; }
  void hostError(std::string_view error) override {
    events += "host error " + std::string(error) + "\n";
  }
  void endFile(bool stopped) override { events += stopped ? "end stopped\n" : "end\n"; }
  std::string events;
};

// The scan only finds: it writes nothing itself and tells the sink the
// file's start, its hits with their numbers, its messages and its end, in
// order, on both paths.
TEST(ScanFile, TellsTheSinkWhatItFindsInOrder) {
  for (const ScanPath path : {ScanPath::kEveryLine, ScanPath::kCandidateLines}) {
    // This run only supplies the settings, query, files and services. The hits go to the sink and
    // not to run.writer, which is why the console must still be empty at the end.
    ScanRun scan({"/N", "needle"});
    scan.tp.fileSystem.files["C:\\A.TXT"] = "a\nx needle\nb\nneedle y\n";
    scan.tp.fileSystem.files["C:\\E.TXT"] = "";
    scan.tp.fileSystem.files["C:\\L.TXT"] = "needle\n" + std::string(30000, 'x') + "\n";
    RecordingSink sink;
    FileScanner scanner(scan.run.settings, scan.run.setup.query, scan.tp.fileSystem,
                        scan.run.services(), std::nullopt, path);
    // In turn: a file with hits, an empty one, a missing one, and one whose second line is too
    // long. None of them stops the run, and each has a begin and an end.
    for (const char* name : {"C:\\A.TXT", "C:\\E.TXT", "C:\\GONE.TXT", "C:\\L.TXT"}) {
      EXPECT_EQ(scanner.scanFile(name, sink), Flow::kGoOn) << name;
    }
    // Queued only now, so the four scans above see no key. The same first file then ends before
    // its first hit, and endFile is told that it was stopped.
    scan.tp.keyboard.waiting = {kEscapeKey};
    EXPECT_EQ(scanner.scanFile("C:\\A.TXT", sink), Flow::kStop);
    EXPECT_EQ(sink.events,
              "begin C:\\A.TXT\nhit 2 x needle\nhit 4 needle y\nend\n"
              "begin C:\\E.TXT\nnote Empty file.  Skipping...\nend\n"
              "begin C:\\GONE.TXT\nnote Cannot open file.  Skipping...\nend\n"
              "begin C:\\L.TXT\nhit 1 needle\nnote   (Warning...  No EOL within first 24000 "
              "characters.  Skipping...)\nend\n"
              "begin C:\\A.TXT\nnote Escape pressed.  Aborting...\nend stopped\n");
    EXPECT_EQ(scan.tp.console.output, "");
  }
}

// A scanner keeps its searchers from file to file; every file is still
// searched from its own start, as a scanner of its own would.
TEST(ScanFile, FilesThroughOneScannerAsEachAlone) {
  std::string large;
  for (int i = 0; i < 30000; ++i) large += i % 7919 == 0 ? "a needle here\n" : "plain words\n";
  const std::map<std::string, std::string> files = {
      {"C:\\A.TXT", large}, {"C:\\B.TXT", "needle\nno\n"}, {"C:\\C.TXT", "x\nneedle\nOther\n"}};
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"/N", "needle"}, {"/N", "/I", "OTHER", "OR", "NEEDLE"}}) {
    ScanRun together(arguments);
    std::string alone;
    // The map goes through its keys in sorted order, so the separate outputs are joined in the
    // same order as the names given to the shared scanner below.
    for (const auto& [name, text] : files) {
      together.tp.fileSystem.files[name] = text;
      ScanRun single(arguments);
      single.tp.fileSystem.files[name] = text;
      single.scan({name}, ScanPath::kCandidateLines);
      alone += single.tp.console.output;
    }
    together.scan({"C:\\A.TXT", "C:\\B.TXT", "C:\\C.TXT"}, ScanPath::kCandidateLines);
    EXPECT_EQ(together.tp.console.output, alone) << arguments[1];
  }
}

// A line that holds the needle found is a hit without being evaluated
// again; an occurrence that reaches into the line's end-of-line bytes or a
// dropped end-of-file mark is not in the line.
TEST(ScanFile, AnOccurrenceReachingIntoTheEndOfTheLineIsNoHit) {
  // In "ab\x1a" the mark is dropped and the line is "ab", so "b\x1a" has no hit but "ab" has one.
  // "\nx" spans two lines and "a\n" includes a line's end, so both give 0. In "xa\nab\n" the two
  // occurrences of "a" have only a line end between them and still count as two lines.
  const struct {
    std::string text;
    std::string needle;
    int hits;
  } cases[] = {
      {"ab\x1a", "b\x1a", 0}, {"ab\x1a", "ab", 1},  {"a\r\nxb\r\n", "\nx", 0},
      {"a\nb\n", "a\n", 0},   {"xa\nab\n", "a", 2}, {"a\rb\r", "b", 1},
  };
  for (const auto& c : cases) {
    for (const ScanPath path : {ScanPath::kEveryLine, ScanPath::kCandidateLines}) {
      ScanRun scan({"/C", "/-HEADER", c.needle});
      scan.tp.fileSystem.files["C:\\A.TXT"] = c.text;
      scan.scan({"C:\\A.TXT"}, path);
      EXPECT_EQ(scan.tp.console.output, "--------- C:\\A.TXT: " + std::to_string(c.hits) + "\n")
          << c.needle;
    }
  }
}

TEST(ScanFile, EmptyAndUnopenableFilesAreSkipped) {
  for (const ScanPath path : {ScanPath::kEveryLine, ScanPath::kCandidateLines}) {
    ScanRun scan({"/C", "x"});
    scan.tp.fileSystem.files["C:\\E.TXT"] = "";
    EXPECT_EQ(scan.scan({"C:\\E.TXT", "C:\\GONE.TXT"}, path),
              (std::vector<Flow>{Flow::kGoOn, Flow::kGoOn}));
    // With /C the message comes first and the file's line follows with a count of 0. Without /C,
    // as below, the header comes before the message.
    EXPECT_EQ(scan.tp.console.output,
              "\nEmpty file.  Skipping...\n--------- C:\\E.TXT: 0\n"
              "\nCannot open file.  Skipping...\n--------- C:\\GONE.TXT: 0\n");
  }
  ScanRun scan({"x"});
  scan.scan({"C:\\GONE.TXT"}, ScanPath::kCandidateLines);
  EXPECT_EQ(scan.tp.console.output, "\n--------- C:\\GONE.TXT\nCannot open file.  Skipping...\n");
}

TEST(ScanFile, LineTooLongEndsTheFileAndTheRunGoesOn) {
  for (const ScanPath path : {ScanPath::kEveryLine, ScanPath::kCandidateLines}) {
    ScanRun scan({"/-HEADER", "/C", "ab"});
    // The "ab" after the long line is not counted: the first file gives 2, the second 1, and the
    // run's total is 3.
    scan.tp.fileSystem.files["C:\\A.TXT"] = "ab\nab\n" + std::string(30000, 'x') + "\nab\n";
    scan.tp.fileSystem.files["C:\\B.TXT"] = "ab\n";
    EXPECT_EQ(scan.scan({"C:\\A.TXT", "C:\\B.TXT"}, path),
              (std::vector<Flow>{Flow::kGoOn, Flow::kGoOn}));
    EXPECT_EQ(scan.tp.console.output,
              "  (Warning...  No EOL within first 24000 characters.  Skipping...)\n"
              "--------- C:\\A.TXT: 2\n--------- C:\\B.TXT: 1\n");
    EXPECT_EQ(scan.run.writer.totalHits(), 3);
  }
}

// A read error ends the file it happens in with a line on the console and
// the host's error on standard error; the hits before it count, and the next
// file is searched.
TEST(ScanFile, ReadErrorSkipsTheRestOfTheFileAndTheRunGoesOn) {
  for (const ScanPath path : {ScanPath::kEveryLine, ScanPath::kCandidateLines}) {
    ScanRun scan({"/C", "needle"});
    scan.tp.fileSystem.files["C:\\A.TXT"] = repeat("needle\n", 5000) + repeat("needle\n", 5000);
    scan.tp.fileSystem.readFailures["C:\\A.TXT"] = 7 * 5000;
    scan.tp.fileSystem.files["C:\\B.TXT"] = "needle\n";
    EXPECT_EQ(scan.scan({"C:\\A.TXT", "C:\\B.TXT"}, path),
              (std::vector<Flow>{Flow::kGoOn, Flow::kGoOn}));
    EXPECT_EQ(scan.tp.console.output,
              "\nRead error.  Skipping rest of file...\n--------- C:\\A.TXT: 5000\n"
              "\n--------- C:\\B.TXT: 1\n");
    EXPECT_EQ(scan.tp.console.errorOutput, "trawl: C:\\A.TXT: Input/output error\n");
    // The scan tells the sink the note, then the host's words.
    RecordingSink sink;
    // A second scan of the failing file, this time into the sink. Its hits bypass the writer, so
    // the total below stays at 5000 from the first file plus 1 from the second.
    FileScanner scanner(scan.run.settings, scan.run.setup.query, scan.tp.fileSystem,
                        scan.run.services(), std::nullopt, path);
    scanner.scanFile("C:\\A.TXT", sink);
    // Only the tail is compared, because 5000 hit events come before it.
    EXPECT_TRUE(
        sink.events.ends_with("hit 5000 needle\nnote Read error.  Skipping rest of file...\n"
                              "host error Input/output error\nend\n"))
        << sink.events;
    EXPECT_EQ(scan.run.writer.totalHits(), 5001);
  }
}

// A file whose length reads as 0 but that holds data (as the files a system
// makes up while they are read) is searched to its end.
TEST(ScanFile, FileThatTellsNoLengthIsSearchedToItsEnd) {
  for (const ScanPath path : {ScanPath::kEveryLine, ScanPath::kCandidateLines}) {
    ScanRun scan({"/N", "MemTotal"});
    scan.tp.fileSystem.files["C:\\MEMINFO"] = repeat("Other:  1 kB\n", 30000) + "MemTotal: 2 kB\n";
    scan.tp.fileSystem.unsizedFiles.insert("C:\\MEMINFO");
    scan.tp.fileSystem.files["C:\\EMPTY"] = "";
    scan.tp.fileSystem.unsizedFiles.insert("C:\\EMPTY");
    scan.scan({"C:\\MEMINFO", "C:\\EMPTY"}, path);
    EXPECT_EQ(scan.tp.console.output,
              "\n--------- C:\\MEMINFO\n[30001]MemTotal: 2 kB\n"
              "\n--------- C:\\EMPTY\nEmpty file.  Skipping...\n");
  }
}

// Reading stops after the first line beyond the ranges: the long line
// after it is never read.
TEST(ScanFile, LineRangesStopAfterTheHighestLine) {
  ScanRun scan({"/-HEADER", "/N", "/LINES", "5-6", "1", "2", "l"});
  scan.tp.fileSystem.files["C:\\A.TXT"] =
      repeat("line\n", 7) + std::string(30000, 'x') + "\nline\n";
  scan.scan({"C:\\A.TXT"}, ScanPath::kCandidateLines);
  EXPECT_EQ(scan.tp.console.output, "[1]line\n[2]line\n[5]line\n[6]line\n");
}

TEST(ScanFile, EscapeStopsTheEnumeration) {
  for (const ScanPath path : {ScanPath::kEveryLine, ScanPath::kCandidateLines}) {
    ScanRun scan({"/C", "ab"});
    scan.tp.fileSystem.files["C:\\A.TXT"] = "ab\n";
    scan.tp.fileSystem.files["C:\\B.TXT"] = "ab\n";
    scan.scan({"C:\\A.TXT"}, path);
    scan.tp.keyboard.waiting = {kEscapeKey};
    // The key is found in the first file of this second call, so there is one result, no count
    // line for that file, and the last name is never scanned. The total keeps the 1 from the first
    // call.
    EXPECT_EQ(scan.scan({"C:\\B.TXT", "C:\\A.TXT"}, path), std::vector<Flow>{Flow::kStop});
    EXPECT_EQ(scan.tp.console.output, "\n--------- C:\\A.TXT: 1\n\nEscape pressed.  Aborting...\n");
    EXPECT_EQ(scan.run.writer.totalHits(), 1);
  }
}

// A clock that moves on by 5 ms whenever it is read.
class TickingClock : public Clock {
 public:
  std::string timeOfDay() const override { return "12:00:00"; }
  // Reading changes the time, so now_ is mutable behind the const interface. The step is added
  // first: the first reading is 5, the next 10.
  uint64_t milliseconds() const override { return now_ += 5; }

 private:
  mutable uint64_t now_ = 0;
};

TEST(ScanFile, PollsTheKeyboardByTimeNotPerLine) {
  for (const ScanPath path : {ScanPath::kEveryLine, ScanPath::kCandidateLines}) {
    ScanRun scan({"/C", "needle"});
    scan.tp.fileSystem.files["C:\\A.TXT"] = repeat("ab\n", 300000) + "needle\n";
    scan.scan({"C:\\A.TXT"}, path);
    // With the test platform's own clock, more than 300000 lines cost a single poll.
    EXPECT_EQ(scan.tp.keyboard.polls, 1);

    TickingClock clock;
    // Shares all parts of the first platform except the clock, so the polls are still counted in
    // scan.tp.keyboard.
    Platform ticking{scan.tp.process, scan.tp.fileSystem, scan.tp.console, scan.tp.keyboard, clock};
    TestRun run(ticking);
    // This run is never initialized; it borrows the settings here and the query below from the one
    // that was.
    run.settings = scan.run.settings;
    scan.tp.keyboard.polls = 0;
    FileScanner(run.settings, scan.run.setup.query, ticking.fileSystem, run.services(),
                std::nullopt, path)
        .scanFile("C:\\A.TXT", run.writer);
    EXPECT_GT(scan.tp.keyboard.polls, 1);
    // The bound is 6000, less than one poll for every 50 lines; a poll for each line would give
    // about 300000.
    EXPECT_LT(scan.tp.keyboard.polls, 300000 / 50);
  }
}

}  // namespace
}  // namespace trawl
