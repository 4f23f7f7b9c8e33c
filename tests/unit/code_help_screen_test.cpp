/*
 * Runs the code help screen against test doubles and checks both what goes to the output and what
 * ends up in the screen cells. HelpRun plays one visit with a set number of key presses before
 * Escape, and ShownPart stops such a visit while one part of the table is still showing. The tests
 * then compare frames, cells, prompts and notes with text built here. Both a full reading and an
 * Escape end in RunEnded with status 255.
 */
#include "cli/code_help_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/run_end.h"
#include "platform/testing/test_platform.h"
#include "test_run.h"

namespace trawl {
namespace {

// Five cells of 13 characters and six bars make a row of 71, the width the tests cut out of each
// 80-column screen row.
const std::string kBars(13, '\xC4');
const std::string kTopBorder =
    "\xDA" + kBars + "\xC2" + kBars + "\xC2" + kBars + "\xC2" + kBars + "\xC2" + kBars + "\xBF";
const std::string kSeparator =
    "\xC3" + kBars + "\xC5" + kBars + "\xC5" + kBars + "\xC5" + kBars + "\xC5" + kBars + "\xB4";
const std::string kHeading =
    "\xB3 dec  hex ch \xB3 dec  hex ch \xB3 dec  hex ch \xB3 dec  hex ch \xB3 dec  hex ch \xB3";

const std::string kIntroduction =
    "The following table shows the hexadecimal and decimal codes for all characters\n"
    "in the IBM character set.  Hexadecimal codes consist of sets of two characters\n"
    "preceded by &H.  Decimal codes are entered as a three-digit number preceded by\n"
    "a backslash (\\).  For example, the code for an equal sign can be entered into\n"
    "this program either by &H3D or \\061.  NOTE--Do not use &Hxx under WinNT.\n"
    "\n";

const std::string kNotes =
    "Note:  Special codes:\n"
    "\n"
    "  Tab                  \\009  &H09\n"
    "  Line feed            \\010  &H0A\n"
    "  Carriage return      \\013  &H0D\n"
    "  Page eject           \\012  &H0C\n"
    "  End of file          \\026  &H1A\n"
    "  Escape               \\027  &H1B\n"
    "  Null                 \\000  &H00\n"
    "  Space                \\032  &H20\n"
    "  Invisible space      \\255  &HFF\n";

// The first screen column of table column k (0 to 4): its vertical bar.
int barColumn(int k) { return 1 + 14 * k; }

// A screen that also records every row written straight into its cells.
class RecordingScreen : public ScreenConsole {
 public:
  using ScreenConsole::ScreenConsole;
  // Keeps a copy before passing the row on, so a test can still see rows that a later part has
  // written over. Rows are expected to start in column 1.
  void writeScreenRow(std::string_view text, int row, int column) override {
    rowsWritten.push_back({row, std::string(text)});
    EXPECT_EQ(column, 1);
    ScreenConsole::writeScreenRow(text, row, column);
  }
  std::vector<std::pair<int, std::string>> rowsWritten;
};

// The code help screen on a console or redirected, with a key for each prompt
// (Escape at the first prompt that has none); answers the status it ended with.
struct HelpRun {
  explicit HelpRun(bool redirected, int keysBeforeEscape) : screen(redirected) {
    // One key per prompt to be passed; the prompt after the last of them gets Escape.
    for (int i = 0; i < keysBeforeEscape; ++i) doubles.keyboard.typedAtPrompts.push_back('x');
    try {
      codeHelpScreen(run.platform.console, run.pager);
    } catch (const RunEnded& ended) {
      status = ended.status;
    }
  }

  // The order of these members matters: platform is built from doubles and screen, and run from
  // platform. The recording screen takes the place of the console in doubles.
  TestPlatform doubles;
  RecordingScreen screen;
  Platform platform{doubles.process, doubles.fileSystem, screen, doubles.keyboard, doubles.clock};
  TestRun run{platform};
  // Stays -1 if the help screen returns without ending the run, so the status checks fail then.
  int status = -1;
};

// Ends at the prompt after the given part, so that the screen shows it.
struct ShownPart : HelpRun {
  // One key passes the prompt before the table and one more each earlier part. For part 2 that is
  // three keys, with Escape at the prompt after part 2.
  explicit ShownPart(int part) : HelpRun(false, part + 1) {}
  std::string cell(int tableRow, int k) const {
    // Three frame rows come first, so table row 0 is screen row 4. The bar's column counts from 1,
    // and used as an offset from 0 it points just past the bar.
    return screen.rowText(tableRow + 4).substr(barColumn(k), 13);
  }
};

TEST(CodeHelpScreen, WritesEachPartIntoTheScreenCells) {
  for (int part = 0; part < 3; ++part) {
    const ShownPart shown(part);
    ASSERT_EQ(shown.status, 255);
    EXPECT_EQ(shown.screen.rowText(1).substr(0, 71), kTopBorder) << part;
    EXPECT_EQ(shown.screen.rowText(2).substr(0, 71), kHeading) << part;
    EXPECT_EQ(shown.screen.rowText(3).substr(0, 71), kSeparator) << part;
    for (int tableRow = 0; tableRow < 20; ++tableRow) {
      const std::string text = shown.screen.rowText(tableRow + 4);
      for (int k = 0; k <= 5; ++k) EXPECT_EQ(text[barColumn(k) - 1], '\xB3') << part << tableRow;
      EXPECT_EQ(text.substr(71), std::string(9, ' ')) << part << tableRow;
      for (int k = 0; k < 5; ++k) {
        // Codes run down the columns, 20 to a column and 100 to a part. Part 2, column 2, row 15
        // is 40 + 200 + 15 = 255, and the cells after it are blank.
        const int code = k * 20 + part * 100 + tableRow;
        const std::string cell = shown.cell(tableRow, k);
        if (code > 255) {
          EXPECT_EQ(cell, std::string(13, ' ')) << code;
          continue;
        }
        char notation[32];
        std::snprintf(notation, sizeof notation, " \\%03d &H%02X ", code, code);
        // The notation fills 11 characters, as in " \065 &H41 ", which leaves the character itself
        // at offset 11 and a blank at 12.
        EXPECT_EQ(cell.substr(0, 11), notation) << code;
        // Without the cast, codes from 128 up would compare as negative numbers where char is
        // signed.
        EXPECT_EQ(static_cast<unsigned char>(cell[11]), code) << code;
        EXPECT_EQ(cell[12], ' ') << code;
      }
    }
    // The prompt stood on row 24: Escape's message replaced it there.
    EXPECT_EQ(shown.screen.rowText(24).substr(0, 28), "Escape pressed.  Aborting...");
  }
}

TEST(CodeHelpScreen, ShowsCellsWithTheirCodesAndGlyphs) {
  struct CellCase {
    int code;
    std::string expected;
  };
  // Code 0 needs its length given, because the string would otherwise end at the zero byte.
  const std::vector<CellCase> cases = {
      {0, std::string(" \\000 &H00 \0 ", 13)},
      {1, " \\001 &H01 \x01 "},
      {10, " \\010 &H0A \n "},
      {27, " \\027 &H1B \x1B "},
      {65, " \\065 &H41 A "},
      {99, " \\099 &H63 c "},
      {100, " \\100 &H64 d "},
      {127, " \\127 &H7F \x7F "},
      {179, " \\179 &HB3 \xB3 "},
      {255, " \\255 &HFF \xFF "},
  };
  for (const CellCase& c : cases) {
    const ShownPart shown(c.code / 100);
    // Turns a code back into its place: 179 is in part 1, row 179 % 20 = 19 and column 79 / 20 =
    // 3.
    EXPECT_EQ(shown.cell(c.code % 20, c.code % 100 / 20), c.expected) << c.code;
  }
}

TEST(CodeHelpScreen, FramesTheBlankCellsAfterTheLastCode) {
  const ShownPart shown(2);
  for (int tableRow = 0; tableRow < 20; ++tableRow) {
    EXPECT_EQ(shown.cell(tableRow, 0).substr(0, 5), " \\" + std::to_string(200 + tableRow));
    // Column 2 of the last part would hold 240 to 259, so its rows from 16 on have no code.
    EXPECT_EQ(shown.cell(tableRow, 2) == std::string(13, ' '), tableRow >= 16) << tableRow;
    EXPECT_EQ(shown.cell(tableRow, 3), std::string(13, ' '));
    EXPECT_EQ(shown.cell(tableRow, 4), std::string(13, ' '));
  }
  EXPECT_EQ(shown.cell(15, 2), " \\255 &HFF \xFF ");
}

TEST(CodeHelpScreen, PromptsBeforeTheTableAndAfterEachPartOnTheConsole) {
  // Four keys answer the prompt before the table and the one after each of the three parts, so
  // Escape is not used.
  const HelpRun help(false, 4);
  EXPECT_EQ(help.status, 255);
  EXPECT_EQ(help.doubles.keyboard.waits, 4);
  EXPECT_EQ(help.screen.clearCount, 4);
  const std::string& output = help.screen.output;
  const std::string first = "--more--  The three-part table follows -- press any key, Esc to abort";
  const std::string later = "--more--  -- press any key, Esc to abort";
  // The search position only moves forward, which proves the order as well as the presence of
  // frames and prompts.
  size_t at = output.find(first);
  ASSERT_NE(at, std::string::npos);
  for (int part = 0; part < 3; ++part) {
    at = output.find(kTopBorder, at);
    ASSERT_NE(at, std::string::npos) << part;
    at = output.find(later, at);
    ASSERT_NE(at, std::string::npos) << part;
  }
  EXPECT_EQ(output.substr(output.size() - kNotes.size()), kNotes);
  // The notes start on the cleared screen after the last prompt.
  EXPECT_EQ(help.screen.rowText(1).substr(0, 21), "Note:  Special codes:");
  EXPECT_EQ(help.screen.rowText(11).substr(0, 33), "  Invisible space      \\255  &HFF");
}

TEST(CodeHelpScreen, SendsOnlyTheFramesAndNotesToRedirectedOutput) {
  const HelpRun help(true, 0);
  EXPECT_EQ(help.status, 255);
  EXPECT_EQ(help.doubles.keyboard.waits, 0);
  EXPECT_EQ(help.screen.clearCount, 0);
  const std::string part = kTopBorder + "\n" + kHeading + "\n" + kSeparator + "\n";
  // The code rows are missing from the expected output because they are written straight into the
  // cells, and no prompt appears.
  EXPECT_EQ(help.screen.output, kIntroduction + part + part + part + kNotes);
  // The rows of every part still go onto the screen, each part over the last.
  ASSERT_EQ(help.screen.rowsWritten.size(), 60u);
  for (size_t i = 0; i < 60; ++i) {
    EXPECT_EQ(help.screen.rowsWritten[i].first, static_cast<int>(i % 20) + 4);
    EXPECT_EQ(help.screen.rowsWritten[i].second.size(), 71u);
  }
  // The last row written is row 19 of part 2, whose first cell is code 200 + 19 = 219.
  EXPECT_EQ(help.screen.rowsWritten[59].second.substr(1, 13), " \\219 &HDB \xDB ");
}

TEST(CodeHelpScreen, EndsAtEscapeBeforeTheTable) {
  // With no keys, Escape answers the first prompt: the introduction is out already, but no table
  // row may follow.
  const HelpRun help(false, 0);
  EXPECT_EQ(help.status, 255);
  EXPECT_TRUE(help.screen.rowsWritten.empty());
  const std::string& output = help.screen.output;
  EXPECT_EQ(output.substr(0, kIntroduction.size()), kIntroduction);
  EXPECT_EQ(output.find('\xB3'), std::string::npos);
  const std::string message = "Escape pressed.  Aborting...\n";
  EXPECT_EQ(output.substr(output.size() - message.size()), message);
}

TEST(CodeHelpScreen, RestoresTheBuiltInFontFirst) {
  TestPlatform doubles({}, false);
  // A glyph loaded for code 221 beforehand must be gone by the time the help screen ends the run.
  doubles.console.loadedGlyphs.push_back({221, {}});
  TestRun run(doubles);
  EXPECT_THROW(codeHelpScreen(doubles.console, run.pager), RunEnded);
  EXPECT_TRUE(doubles.console.loadedGlyphs.empty());
}

}  // namespace
}  // namespace trawl
