/*
 * Drives LineReader over files held in memory and checks the lines, the final result and the
 * console output. One table of cases goes through two paths: readEveryLine takes line after line,
 * and readInBulk jumps within the lookahead as a scan for candidates would. Both fill a Delivered,
 * so the paths can be held against the same expectations under several buffer and read sizes. The
 * tests after that cover translation tables, the progress display, polling for Escape and the
 * counting of skipped lines. A file has to be given to startReading first, and beginLines comes
 * before the lookahead is used.
 */
#include "scan/line_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bulk_line_walk.h"
#include "fixture_file.h"
#include "platform/testing/test_platform.h"
#include "test_run.h"

namespace trawl {
namespace {

std::string repeat(std::string_view text, size_t times) {
  std::string result;
  for (size_t i = 0; i < times; ++i) result += text;
  return result;
}

const std::string kWarning = "  (Warning...  No EOL within first 24000 characters.  Skipping...)\n";

struct ReaderCase {
  std::string name;
  std::string bytes;
  std::vector<std::string> lines;
  // What the read after the last line returns. While lines come, readNextLine gives the kind of
  // line end as a positive number, and at the end the same number negated: LF files give 3 and
  // then -3. CR LF is 1, CR is 2, no line end is 4 and CR CR LF is 6; -100 goes with the warning
  // and 0 with an empty file.
  int result;
  std::string output = "";
  bool translate = false;
  std::optional<uint64_t> claimedLength = std::nullopt;  // a file that shrank, or tells 0
  size_t failAt = SIZE_MAX;                              // reads fail from this offset on
};

const std::string kReadErrorLine = "Read error.  Skipping rest of file...\n";

// A lookup table that keeps every byte but the ones named.
TranslationTable tableChanging(std::vector<std::pair<char, char>> changes) {
  TranslationTable table{};
  // The table starts as the identity, so a byte without a listed change maps to itself.
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  // Without the cast a byte above 127 could be a negative index where char is signed.
  for (const auto& [from, to] : changes) table[static_cast<unsigned char>(from)] = to;
  return table;
}

// The expectations hold for the default buffer and for the others alike, so the limits of 12000
// and 24000 bytes belong to the reader's behaviour and must not move with the buffer size.
std::vector<ReaderCase> readerCases() {
  // With a line feed and one more byte this fills the first block of 12000 bytes exactly, which
  // puts the bytes under test on its edge.
  const std::string x11998 = std::string(11998, 'x');
  // The first block settles the kind of line end for the whole file. In a CR LF file a CR ends the
  // line and the byte after it is dropped, whatever it is, so "cd\rxy" gives cd and then y. The
  // warning depends on the window, not on the line alone: after "a\n" a rest of 23999 bytes still
  // gives its line, but with 24000 the line is skipped although its line feed lies within them.
  return {
      {"crlf", "ab\r\ncd\r\n", {"ab", "cd"}, -1},
      {"lf_last_line_without_end", "ab\ncd", {"ab", "cd"}, -3},
      {"cr", "ab\rcd\r", {"ab", "cd"}, -2},
      {"no_end_of_line_at_all", "abc", {"abc"}, -4},
      {"cr_cr_lf", "ab\r\r\ncd\r\r\n", {"ab", "cd"}, -6},
      {"kind_6_from_positions_alone", "a\rx\nb", {"a", "b"}, -6},
      {"crlf_file_ending_in_lone_cr", "ab\r\ncd\r", {"ab", "cd"}, -1},
      {"crlf_lone_cr_skips_the_next_byte", "ab\r\ncd\rxy\r\n", {"ab", "cd", "y"}, -1},
      {"crlf_runs_of_cr", "ab\r\nc\r\r\rd\r\r\r\r\ne\r\n", {"ab", "c", "", "", "", "\ne"}, -1},
      {"cr_cr_lf_with_empty_lines", "a\r\r\n\r\r\n\r\r\nb\r\r\n", {"a", "", "", "b"}, -6},
      {"lf_file_keeps_cr_in_line", "abc\na\rbcd\n", {"abc", "a\rbcd"}, -3},
      {"cr_before_lf_far_apart_is_cr", "a\rbcd\nx\r", {"a", "bcd\nx"}, -2},
      {"empty_lines", "\n\na\n\n", {"", "", "a", ""}, -3},
      {"mark_after_last_line", "abc\r\n\x1a", {"abc"}, -1},
      {"mark_ending_a_line", "ab\x1a\ncd", {"ab", "cd"}, -3},
      {"mark_alone_on_a_line", "ab\n\x1a\ncd", {"ab", "", "cd"}, -3},
      {"mark_is_the_whole_file", "\x1a", {}, -4},
      {"mark_inside_a_line_stays",
       "a\x1a"
       "b\n",
       {"a\x1a"
        "b"},
       -3},
      // A mark last in the first block but not last in the file is data.
      {"mark_last_in_block_not_in_file",
       x11998 + "\n\x1a" + "abc\n",
       {x11998,
        "\x1a"
        "abc"},
       -3},
      {"kind_comes_from_the_first_block", repeat("ab\r\n", 3000) + "cd\nef\n",
       [] {
         // The 3000 lines of four bytes fill the first block and make this a CR LF file. The tail
         // has no CR, so it is one line with its line feeds inside.
         std::vector<std::string> lines(3000, "ab");
         lines.push_back("cd\nef\n");
         return lines;
       }(),
       -1},
      {"one_block_without_end_of_line", std::string(12000, 'x'), {std::string(12000, 'x')}, -4},
      {"two_blocks_without_end_of_line", std::string(30000, 'x'), {}, -100, kWarning},
      // The window a refill makes: the rest of the line and the next block.
      {"window_of_23998",
       "a\n" + std::string(23997, 'x') + "\n",
       {"a", std::string(23997, 'x')},
       -3},
      {"window_of_23999",
       "a\n" + std::string(23998, 'x') + "\n",
       {"a", std::string(23998, 'x')},
       -3},
      {"window_of_24000", "a\n" + std::string(23998, 'x') + "\nb", {"a"}, -100, kWarning},
      {"window_beyond_24000", "a\n" + std::string(23999, 'x') + "\nb", {"a"}, -100, kWarning},
      {"long_line_then_more",
       "a\n" + std::string(12500, 'x') + "\ny\n",
       {"a", std::string(12500, 'x'), "y"},
       -3},
      {"long_first_line_has_kind_4",
       std::string(12500, 'x') + "\ny\n",
       {std::string(12500, 'x') + "\ny\n"},
       -4},
      {"hits_before_the_warning_come_first",
       repeat("ab\n", 5000) + std::string(25000, 'x') + "\nlater\n",
       std::vector<std::string>(5000, "ab"), -100, kWarning},
      // The CR ends the first block: a refill brings its LF in first.
      {"crlf_split_by_the_window",
       "ab\r\n" + std::string(11995, 'x') + "\r\ncd\r\n",
       {"ab", std::string(11995, 'x'), "cd"},
       -1},
      // CR CR LF with its LF beyond the window is completed by a refill too.
      {"cr_cr_lf_split_by_the_window",
       "ab\r\r\n" + std::string(11993, 'x') + "\r\r\ncd\r\r\n",
       {"ab", std::string(11993, 'x'), "cd"},
       -6},
      {"cr_cr_lf_split_after_its_first_cr",
       "ab\r\r\n" + std::string(11994, 'x') + "\r\r\ncd\r\r\n",
       {"ab", std::string(11994, 'x'), "cd"},
       -6},
      {"empty_line_at_the_block_end", x11998 + "\n\nb\n", {x11998, "", "b"}, -3},
      {"translated_default_table",
       "a\tb\x01"
       "c\xe9\r\n",
       {"a\tb c "},
       -1,
       "",
       true},
      {"translated_lf_file_cr_becomes_space", "abc\na\rb\n", {"abc", "a b"}, -3, "", true},
      {"translated_mark_still_ends_the_file", "abc\n\x1a", {"abc"}, -3, "", true},
      {"translated_mark_ending_a_line", "ab\x1a\ncd", {"ab", "cd"}, -3, "", true},
      {"shrunk_file_ends_with_its_data", repeat("ab\n", 10000),
       std::vector<std::string>(10000, "ab"), -3, "", false, 40000},
      {"shrunk_within_the_first_block", "ab\ncd", {"ab", "cd"}, -3, "", false, 100},
      {"shrunk_to_nothing", "", {}, -4, "", false, 100},
      {"empty_file", "", {}, 0, "Empty file.  Skipping...\n"},
      // A file that tells the length 0 is read until a read gives nothing.
      {"unsized_file_is_read_to_its_end", repeat("ab\n", 10000),
       std::vector<std::string>(10000, "ab"), -3, "", false, 0},
      {"unsized_file_without_line_end", "abc", {"abc"}, -4, "", false, 0},
      {"unsized_and_empty", "", {}, 0, "Empty file.  Skipping...\n", false, 0},
      // A read error ends the file with its message; the lines read before
      // it count, a line it cuts short does not.
      {"read_error_after_many_lines", repeat("ab\n", 10000), std::vector<std::string>(5000, "ab"),
       kReadError, kReadErrorLine, false, std::nullopt, 15000},
      {"read_error_cuts_a_line",
       "ab\ncd\nef\n",
       {"ab"},
       kReadError,
       kReadErrorLine,
       false,
       std::nullopt,
       4},
      {"read_error_at_once", "abc\n", {}, kReadError, kReadErrorLine, false, std::nullopt, 0},
      {"read_error_after_a_line_end",
       "ab\r\ncd\r\nef",
       {"ab", "cd"},
       kReadError,
       kReadErrorLine,
       false,
       std::nullopt,
       8},
      {"read_error_in_an_unsized_file", repeat("ab\n", 100), std::vector<std::string>(33, "ab"),
       kReadError, kReadErrorLine, false, 0, 100},
      {"read_error_within_a_long_line",
       "a\n" + std::string(30000, 'x'),
       {"a"},
       kReadError,
       kReadErrorLine,
       false,
       std::nullopt,
       20000},
      {"read_error_after_the_window_is_full",
       "a\n" + std::string(30000, 'x'),
       {"a"},
       -100,
       kWarning,
       false,
       std::nullopt,
       30000},
  };
}

// Reports the first line that differs, cut short.
void expectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                 const std::string& name) {
  EXPECT_EQ(actual.size(), expected.size()) << name;
  // Only the common part is compared, as a difference in count has been reported above.
  for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << name << ": line " << i + 1 << " is \"" << actual[i].substr(0, 40) << "\" ("
                    << actual[i].size() << " bytes), expected \"" << expected[i].substr(0, 40)
                    << "\" (" << expected[i].size() << " bytes)";
      // One lost or added line shifts the ones after it, so reporting more than the first
      // difference would bury the cause.
      return;
    }
  }
}

// The size of the reader's buffer, and the largest number of bytes one read of the file gives.
struct ReaderOptions {
  int64_t bufferSize;
  size_t maxRead;
};

// The small and odd sizes make refills and short reads fall in the middle of lines and of line
// ends. A result that differs between these rows means the reader depends on where a read happened
// to stop.
const ReaderOptions kOptions[] = {
    {LineReader::kDefaultBufferSize, SIZE_MAX},
    {LineReader::kMinimumBufferSize, SIZE_MAX},
    {LineReader::kMinimumBufferSize + 7, 4099},
    {65536, 777},
};

struct Delivered {
  std::vector<std::string> lines;  // by line number, "" for lines not handed out
  // Tells a line that was passed over from an empty line that was read, as both are "" in lines.
  std::vector<bool> handedOut;
  int result = 0;
  std::string output;
};

struct ReaderSetup {
  explicit ReaderSetup(const ReaderCase& c, const ReaderOptions& options, TranslationTable* table)
      : file(c.bytes, c.claimedLength.value_or(c.bytes.size()), options.maxRead, c.failAt),
        reader(run.services(), table ? std::optional(*table) : std::nullopt, options.bufferSize) {
    // A table switches translation on by itself, whatever the case says.
    reader.startReading(file, c.translate || table, run.writer);
  }
  // The order of the members matters: they are built from top to bottom, run needs tp, and reader
  // needs run's services. The file is a member too because the reader goes on reading from it
  // after startReading.
  TestPlatform tp;
  TestRun run{tp};
  FixtureFile file;
  LineReader reader;
};

void record(Delivered& delivered, int64_t number, std::string_view line) {
  delivered.lines.resize(number);
  delivered.handedOut.resize(number);
  // The view does not own its bytes, so they are copied before the reader moves on.
  delivered.lines[number - 1] = std::string(line);
  delivered.handedOut[number - 1] = true;
}

Delivered readEveryLine(const ReaderCase& c, const ReaderOptions& options,
                        TranslationTable* table = nullptr) {
  ReaderSetup setup(c, options, table);
  Delivered delivered;
  std::string_view line;
  int64_t number = 0;
  // The loop ends at the first value that is not positive, and that value stays in result for the
  // comparison.
  while ((delivered.result = setup.reader.readNextLine(line)) > 0)
    record(delivered, ++number, line);
  delivered.output = setup.tp.console.output;
  return delivered;
}

// Takes lines as the candidate scan does: jumps to the line holding some
// offset in the lookahead (chosen by a fixed pseudo-random sequence) and
// reads that line, or passes over the whole lookahead and reads more.
Delivered readInBulk(const ReaderCase& c, const ReaderOptions& options, uint64_t seed,
                     TranslationTable* table = nullptr) {
  ReaderSetup setup(c, options, table);
  LineReader& reader = setup.reader;
  Delivered delivered;
  // The seed fixes the sequence of jumps, so a failing case can be repeated from the seed in its
  // message.
  Lcg pick{seed};
  int64_t number = 0;
  delivered.result = walkLinesInBulk(
      reader, pick,
      [&](int64_t lineNumber, std::string_view line) { record(delivered, lineNumber, line); },
      number);
  // Lines passed over after the last one handed out are in number but not yet in the vectors.
  // Without this step they would look like lost lines.
  delivered.lines.resize(number);
  delivered.handedOut.resize(number);
  delivered.output = setup.tp.console.output;
  return delivered;
}

TEST(LineReader, DeliversTheLinesOfEveryCase) {
  for (const ReaderCase& c : readerCases()) {
    for (const ReaderOptions& options : kOptions) {
      const Delivered delivered = readEveryLine(c, options);
      expectLines(delivered.lines, c.lines, c.name);
      EXPECT_EQ(delivered.result, c.result) << c.name;
      EXPECT_EQ(delivered.output, c.output) << c.name;
    }
  }
}

// Skipping must not change what is read: the number of lines, the final result and the output have
// to equal those of the plain path, and a line that is handed out must have the same text under
// the same number.
TEST(LineReader, BulkPathAgreesWithLineByLine) {
  for (const ReaderCase& c : readerCases()) {
    for (const ReaderOptions& options : kOptions) {
      for (uint64_t seed = 1; seed <= 6; ++seed) {
        const Delivered delivered = readInBulk(c, options, seed);
        std::vector<std::string> expected = c.lines;
        // The flags can be indexed by line only when the counts agree. If they do not, the
        // expectation stays whole and expectLines reports the difference in size.
        if (expected.size() == delivered.lines.size()) {
          for (size_t i = 0; i < expected.size(); ++i) {
            // A line that was passed over has no text to compare, so its expected text is emptied
            // to match the "" that record or the final resize put there.
            if (!delivered.handedOut[i]) expected[i].clear();
          }
        }
        expectLines(delivered.lines, expected, c.name + " seed " + std::to_string(seed));
        EXPECT_EQ(delivered.result, c.result) << c.name << " seed " << seed;
        EXPECT_EQ(delivered.output, c.output) << c.name << " seed " << seed;
      }
    }
  }
}

TEST(LineReader, TranslationTableTranslatesButKeepsEndOfLineBytes) {
  // x becomes a line feed, and cuts lines as one; the CR of the CR LF kind
  // stays although the table turns it into a blank.
  TranslationTable xToLf = tableChanging({{'x', '\n'}, {'a', 'A'}});
  const ReaderCase lf{"x_to_lf", "axb\nc", {"A", "b", "c"}, -3};
  // The table would destroy both bytes of the line end and the closing 1A hex mark. The two lines
  // still come out, and the mark ends the file instead of turning into a Z.
  TranslationTable crToBlank = tableChanging({{'\r', ' '}, {'\n', ' '}, {'\x1a', 'Z'}});
  const ReaderCase crlf{"cr_kept", "ab\r\ncd\r\n\x1a", {"ab", "cd"}, -1};
  for (const auto& [c, table] : {std::pair{lf, &xToLf}, std::pair{crlf, &crToBlank}}) {
    const Delivered every = readEveryLine(c, kOptions[0], table);
    expectLines(every.lines, c.lines, c.name);
    EXPECT_EQ(every.result, c.result) << c.name;
    // The bulk path runs with the odd buffer size and short reads. Only the count and the result
    // are compared, because lines it passes over have no text.
    const Delivered bulk = readInBulk(c, kOptions[2], 3, table);
    EXPECT_EQ(bulk.lines.size(), c.lines.size()) << c.name;
    EXPECT_EQ(bulk.result, c.result) << c.name;
  }
}

TEST(LineReader, TranslationTableIsCopiedPerFile) {
  TestPlatform tp;
  TestRun run(tp);
  FixtureFile file("a\nb\n");
  // The table asks for a line feed to become a blank, which an LF file cannot allow without losing
  // its lines.
  LineReader reader(run.services(), tableChanging({{'\n', ' '}}));
  reader.startReading(file, true, run.writer);
  std::string_view line;
  // The file is left after one line, so the next startReading also has to drop what the first file
  // had still to give.
  EXPECT_EQ(reader.readNextLine(line), 3);
  // The line feed the first file kept as its line end is translated in a
  // file whose lines end in CR.
  FixtureFile second("a\rb\r\nc");
  reader.startReading(second, true, run.writer);
  std::vector<std::string> lines;
  while (reader.readNextLine(line) > 0) lines.emplace_back(line);
  // The second file is of the CR kind. After "b\r" comes "\nc", whose line feed is now data and
  // turns into the blank in " c". Had the exception for the first file been written into the
  // reader's own table, the line would still start with a line feed.
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", " c"}));
}

// The progress display, on the console only: "(###%)" at the cursor where
// the file's scan began, before each block is read and at the end.
TEST(LineReader, ShowsProgressAtEveryRefill) {
  // The second argument says whether output is redirected, and the display needs a real console.
  TestPlatform tp({}, false);
  TestRun run(tp);
  // The text moves the cursor off column one, without which nothing would be shown.
  tp.console.write("Searching FILE ", TextOrigin::kOwn);
  FixtureFile file(repeat("abcd\n", 6000));  // 30000 bytes
  LineReader reader(run.services(), std::nullopt);
  reader.startReading(file, false, run.writer);
  std::string_view line;
  while (reader.readNextLine(line) > 0) {
  }
  // The recorded output holds each write in order, including those that overwrite one another on
  // the screen. Blocks of 12000 in 30000 bytes give 0, 40 and 80 percent, and the end gives 100.
  EXPECT_EQ(tp.console.output, "Searching FILE (  0%)( 40%)( 80%)(100%)");
  // On the screen the writes share one place, so the row shows the last percentage alone.
  EXPECT_EQ(tp.console.rowText(1).substr(0, 21), "Searching FILE (100%)");
}

// Without a length there is no percentage to show.
TEST(LineReader, NoProgressForAFileThatTellsNoLength) {
  TestPlatform tp({}, false);
  TestRun run(tp);
  tp.console.write("Searching FILE ", TextOrigin::kOwn);
  // The length told is 0 although 30000 bytes follow. A percentage of it would mean dividing by
  // zero, and the lines must still all come.
  FixtureFile file(repeat("abcd\n", 6000), 0, SIZE_MAX);
  LineReader reader(run.services(), std::nullopt);
  reader.startReading(file, false, run.writer);
  std::string_view line;
  int lines = 0;
  while (reader.readNextLine(line) > 0) ++lines;
  EXPECT_EQ(lines, 6000);
  EXPECT_EQ(tp.console.output, "Searching FILE ");
}

TEST(LineReader, NoProgressWhenRedirectedOrAtColumnOne) {
  // Each round fails one condition and meets the other: first redirected with text before the
  // cursor, then a real console with the cursor still at column one.
  for (const bool redirected : {true, false}) {
    TestPlatform tp({}, redirected);
    TestRun run(tp);
    if (redirected) tp.console.write("Searching ", TextOrigin::kOwn);
    FixtureFile file(repeat("abcd\n", 6000));
    LineReader reader(run.services(), std::nullopt);
    reader.startReading(file, false, run.writer);
    std::string_view line;
    while (reader.readNextLine(line) > 0) {
    }
    EXPECT_EQ(tp.console.output, redirected ? "Searching " : "");
  }
}

// Reads the same file once line by line and once by skipping, and compares the screens rather than
// the raw output, as the paths need only leave the same picture behind.
TEST(LineReader, BulkPathShowsTheSameScreen) {
  const ReaderCase c{"progress", repeat("abcd\n", 20000), {}, -3};
  std::string screens[2];
  for (int path = 0; path < 2; ++path) {
    TestPlatform tp({}, false);
    TestRun run(tp);
    tp.console.write("Searching ", TextOrigin::kOwn);
    FixtureFile file(c.bytes);
    LineReader reader(run.services(), std::nullopt);
    reader.startReading(file, false, run.writer);
    std::string_view line;
    if (path == 0) {
      while (reader.readNextLine(line) > 0) {
      }
    } else {
      // The lookahead can be used only after this call, and a value that is not positive would
      // mean the reading has already ended.
      ASSERT_GT(reader.beginLines(), 0);
      while (!reader.lookaheadReachesEnd() || reader.lookahead().size() > 0) {
        // position is the place in the file where the lookahead starts, so the sum is the place
        // just behind its last byte.
        const int64_t end = reader.position() + static_cast<int64_t>(reader.lookahead().size());
        // The target is the start of a line, so a line cut by the end of the lookahead is kept for
        // the next round. No count is wanted here, hence the null pointer.
        ASSERT_GT(reader.skipLinesTo(reader.lineStartAtOrBefore(end), nullptr), 0);
        // When nothing more can be added and the end of the file is in view, another round would
        // skip nothing and the loop would not finish.
        if (!reader.extendLookahead() && reader.lookaheadReachesEnd()) break;
      }
      // Skipping may leave a last line, and the final result and the 100 percent come from reading
      // to the end.
      while (reader.readNextLine(line) > 0) {
      }
    }
    for (int row = 1; row <= ScreenConsole::kRows; ++row) screens[path] += tp.console.rowText(row);
    // The cursor is compared as well, since text written later would land in another place even if
    // the rows look the same.
    screens[path] +=
        std::to_string(tp.console.cursorRow()) + "," + std::to_string(tp.console.cursorColumn());
  }
  EXPECT_EQ(screens[0], screens[1]);
  EXPECT_NE(screens[0].find("Searching (100%)"), std::string::npos);
}

TEST(LineReader, FirstPollTakesOneKeyAndReadsOn) {
  TestPlatform tp;
  TestRun run(tp);
  // If the poll emptied the queue the Escape would be seen and the reading would stop. One key for
  // one poll leaves it waiting.
  tp.keyboard.waiting = {'x', kEscapeKey};
  FixtureFile file("a\nb\nc\n");
  LineReader reader(run.services(), std::nullopt);
  reader.startReading(file, false, run.writer);
  std::string_view line;
  EXPECT_EQ(reader.readNextLine(line), 3);  // the first poll takes the x
  EXPECT_EQ(tp.keyboard.waiting.size(), 1u);
  EXPECT_EQ(tp.console.output, "");
}

TEST(LineReader, EscapeEndsTheLineOfTheProgressDisplayFirst) {
  TestPlatform tp({}, false);
  TestRun run(tp);
  tp.console.write("Searching ", TextOrigin::kOwn);
  tp.keyboard.waiting = {kEscapeKey};
  FixtureFile file("a\nb\n");
  LineReader reader(run.services(), std::nullopt);
  reader.startReading(file, false, run.writer);
  std::string_view line;
  // The key is found before the first percentage is written, so the expected output has none.
  EXPECT_EQ(reader.readNextLine(line), kEscapePressed);
  // The message starts on a new row because "Searching " was still open. In the tests that write
  // nothing beforehand it has no line feed in front.
  EXPECT_EQ(tp.console.output, "Searching \nEscape pressed.  Aborting...\n");
}

// Polls at the first line and then when 10 ms have passed, never per line.
TEST(LineReader, PollsTheKeyboardByTime) {
  TestPlatform tp;
  TestRun run(tp);
  FixtureFile file(repeat("ab\n", 100000));
  LineReader reader(run.services(), std::nullopt);
  reader.startReading(file, false, run.writer);
  std::string_view line;
  int lines = 0;
  while (reader.readNextLine(line) > 0) {
    // The test clock moves only when told to, so this single step is all the time that passes in
    // 100000 lines. It allows one poll besides the first, which makes two.
    if (++lines == 50000) tp.clock.now += 10;
  }
  EXPECT_EQ(tp.keyboard.polls, 2);
}

TEST(LineReader, EscapeAfterTenMillisecondsStopsWithinFewLines) {
  TestPlatform tp;
  TestRun run(tp);
  FixtureFile file(repeat("ab\n", 100000));
  LineReader reader(run.services(), std::nullopt);
  reader.startReading(file, false, run.writer);
  std::string_view line;
  int lines = 0;
  int result = 0;
  while ((result = reader.readNextLine(line)) > 0) {
    if (++lines == 1000) {
      // The key is added together with the step in time; without the step the reader would have no
      // reason to poll again and would read to the end.
      tp.clock.now += 10;
      tp.keyboard.waiting = {kEscapeKey};
    }
  }
  EXPECT_EQ(result, kEscapePressed);
  // The bound allows up to 299 lines after the key, so the reader need not look at the clock for
  // each line, but it must do so often enough.
  EXPECT_LT(lines, 1300);
  EXPECT_EQ(tp.console.output, "Escape pressed.  Aborting...\n");
}

TEST(LineReader, SkippingPollsTheKeyboardToo) {
  TestPlatform tp;
  TestRun run(tp);
  tp.keyboard.waiting = {kEscapeKey};
  FixtureFile file(repeat("ab\n", 1000));
  LineReader reader(run.services(), std::nullopt);
  reader.startReading(file, false, run.writer);
  // The bulk path polls before it gives out a lookahead. A caller therefore has to test this value
  // and stop when it is not positive.
  EXPECT_EQ(reader.beginLines(), kEscapePressed);
  EXPECT_EQ(tp.console.output, "Escape pressed.  Aborting...\n");
}

TEST(LineReader, SkippedLinesAreCounted) {
  // Each kind of line end has its own length and its own way of being counted, and a pair or
  // triple of bytes must count as one line even when the edge of a lookahead splits it.
  for (const std::string ending : {"\n", "\r\n", "\r\r\n", "\r"}) {
    TestPlatform tp;
    TestRun run(tp);
    FixtureFile file(repeat("line" + ending, 70000) + "last" + ending);
    LineReader reader(run.services(), std::nullopt);
    reader.startReading(file, false, run.writer);
    ASSERT_GT(reader.beginLines(), 0);
    int64_t count = 0;
    std::string_view line;
    for (;;) {
      const int64_t end = reader.position() + static_cast<int64_t>(reader.lookahead().size());
      // The same counter is passed in each round, so skipLinesTo has to add to it and not set it.
      ASSERT_GT(reader.skipLinesTo(reader.lineStartAtOrBefore(end), &count), 0);
      // Leaves the loop with the last line possibly still unread; the plain reads that follow add
      // it to the count.
      if (!reader.extendLookahead() && reader.lookaheadReachesEnd()) break;
    }
    while (reader.readNextLine(line) > 0) ++count;
    // 70000 equal lines and the last one. One more or less points to a line counted twice or lost
    // between skipping and reading.
    EXPECT_EQ(count, 70001) << ending.size();
  }
}

}  // namespace
}  // namespace trawl
