/*
 * Checks paging, the key prompt and the screen helpers on test doubles that record the output, the
 * screen cells and the waits for a key. Most tests build a run on a fake platform, set the pause
 * length or the keys, call the pager, and then compare the raw output with the cells: the output
 * keeps prompts that have since been removed from the screen. Keys in `waiting` were typed before
 * a prompt, while those in `typedAtPrompts` answer it. The tests of colours and row writing work
 * on a bare ScreenConsole without a run.
 */
#include "scan/paged_output.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/run_end.h"
#include "platform/testing/test_platform.h"
#include "test_run.h"

namespace trawl {
namespace {

// 41 characters: the 10 of "-- More --" and a hint of 31. The wrapping test below depends on this
// length.
const std::string kMorePrompt = "-- More -- -- press any key, Esc to abort";

// A run on the console (standard output not redirected), colours off unless a
// test turns them on, so that the output holds only the lines and prompts.
struct ConsoleRun {
  // The platform is declared before the run because members are built in that order and the run is
  // built from it. Twenty keys are laid ready so that a pause gets its answer.
  explicit ConsoleRun(bool redirected = false) : test({}, redirected), run(test) {
    run.settings.useColor = false;
    test.keyboard.typedAtPrompts.assign(20, 'x');
  }
  TestPlatform test;
  TestRun run;
};

struct PageCase {
  int pauseLines;
  std::vector<std::string> lines;
  // The output, with P where a pause prompt stands.
  std::string expected;
};

// Layouts must not hold a capital P as text, since each one becomes a prompt; the long lines are
// therefore made of small letters.
std::string withPrompts(const std::string& layout) {
  std::string text;
  for (const char c : layout) {
    if (c == 'P') {
      text += kMorePrompt;
    } else {
      text += c;
    }
  }
  return text;
}

TEST(PagedPrint, PausesWhenThePageIsFull) {
  const std::string wide80(80, 'w');
  const std::string long200(200, 'l');
  const std::vector<PageCase> cases = {
      {0, {"1", "2", "3"}, "1\n2\n3\n"},
      // A pause before the third line, then lines 3 to 5, a pause before the sixth.
      {4, {"1", "2", "3", "4", "5", "6"}, "1\n2\nP3\n4\n5\nP6\n"},
      {5, {"1", "2", "3", "4", "5"}, "1\n2\n3\nP4\n5\n"},
      // 200 characters count 3: with /P5 the next line reaches 4.
      {5, {long200, "a", "b"}, long200 + "\nPa\nb\n"},
      {4, {long200, "a"}, "P" + long200 + "\na\n"},
      // 80 characters already count 2.
      {4, {std::string(79, 'n'), wide80}, std::string(79, 'n') + "\nP" + wide80 + "\n"},
      {1, {"1", "2"}, "P1\nP2\n"},
      {2, {"1", "2"}, "P1\nP2\n"},
      {-3, {"1", "2"}, "P1\nP2\n"},
  };
  for (const PageCase& c : cases) {
    ConsoleRun console;
    console.run.settings.pauseLines = c.pauseLines;
    for (const std::string& line : c.lines) console.run.pager.pagedLine(line);
    EXPECT_EQ(console.test.console.output, withPrompts(c.expected)) << "/P" << c.pauseLines;
  }
}

// The divisor is the console's width: 70 / 30 + 1 = 3, but 70 / 80 + 1 = 1, so on 80 columns the
// three lines reach 3 and stay below the limit of 4.
TEST(PagedPrint, CountsALongLineByTheWidthOfANarrowTerminal) {
  // width, the lines, the output with P where a pause prompt stands
  const std::string long70(70, 'l');
  const std::vector<std::tuple<int, std::vector<std::string>, std::string>> cases = {
      // 70 characters on 30 columns count 3: with /P5 the next line reaches 4.
      {30, {long70, "a", "b"}, long70 + "\nPa\nb\n"},
      {80, {long70, "a", "b"}, long70 + "\na\nb\n"},
      {120, {long70, "a", "b"}, long70 + "\na\nb\n"},
  };
  for (const auto& [width, lines, expected] : cases) {
    ConsoleRun console;
    console.test.console.columns = width;
    console.run.settings.pauseLines = 5;
    for (const std::string& line : lines) console.run.pager.pagedLine(line);
    EXPECT_EQ(console.test.console.output, withPrompts(expected)) << width;
  }
}

// The limit is 10 - 1 = 9. Eight calls leave the count at 8, and the ninth would reach 9, so it
// pauses first. The count is 0 afterwards although that line was printed after the pause.
TEST(PagedPrint, KeepsCountingAcrossCallsUntilAPause) {
  ConsoleRun console;
  console.run.settings.pauseLines = 10;
  for (int i = 0; i < 8; ++i) console.run.pager.pagedLine("x");
  EXPECT_EQ(console.test.keyboard.waits, 0);
  EXPECT_EQ(console.run.pager.pageLineCount(), 8);
  console.run.pager.pagedLine("x");
  EXPECT_EQ(console.test.keyboard.waits, 1);
  EXPECT_EQ(console.run.pager.pageLineCount(), 0);
}

TEST(PagedPrint, RedirectedOutputNeverPauses) {
  ConsoleRun console(true);
  console.run.settings.pauseLines = 2;
  for (int i = 0; i < 3; ++i) console.run.pager.pagedLine("x");
  EXPECT_EQ(console.test.console.output, "x\nx\nx\n");
  EXPECT_EQ(console.test.keyboard.waits, 0);
}

TEST(WaitForKey, AddsTheHintUnlessThePromptBeginsWithNul) {
  // The NUL is built by length, because a literal beginning with it would convert to an empty
  // string. It suppresses the hint but still reaches the output.
  const std::string endOfRun = std::string(1, '\0') + "Press any key to continue";
  const struct {
    std::string prompt;
    std::string shown;
  } cases[] = {
      {"-- More --", kMorePrompt},
      {"-- more --", "-- more -- -- press any key, Esc to abort"},
      {endOfRun, endOfRun},
  };
  for (const auto& c : cases) {
    ConsoleRun console;
    console.run.pager.waitForKey(c.prompt, false);
    EXPECT_EQ(console.test.console.output, c.shown);
    EXPECT_EQ(console.test.keyboard.waits, 1);
  }
}

// The prompt is taken off the cells and the cursor returns to column 1 of its row, so the next
// line overwrites it. This must not clear the whole screen: row 1 stays.
TEST(WaitForKey, RemovesThePromptAndGoesOnFromItsRow) {
  ConsoleRun console;
  ScreenConsole& screen = console.test.console;
  console.run.pager.printLine("above");
  console.run.pager.waitForKey("-- More --", false);
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.rowText(2), std::string(80, ' '));
  EXPECT_EQ(screen.rowText(1).substr(0, 5), "above");
  EXPECT_EQ(screen.clearCount, 0);
}

TEST(WaitForKey, RemovesEveryRowOfAPromptWiderThanTheRestOfItsRow) {
  ConsoleRun console;
  ScreenConsole& screen = console.test.console;
  console.run.pager.printLine("above");
  // 60 columns taken: the prompt's 41 characters end on the next row.
  screen.write(std::string(59, 'x'), TextOrigin::kExternal);
  // The cursor stands at column 60, so 21 characters of the prompt fit on row 2 and 20 go to row
  // 3. Both rows must be blanked, along with the text that stood before the prompt.
  console.run.pager.waitForKey("-- More --", false);
  EXPECT_EQ(screen.rowText(2), std::string(80, ' '));
  EXPECT_EQ(screen.rowText(3), std::string(80, ' '));
  EXPECT_EQ(screen.rowText(1).substr(0, 5), "above");
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(WaitForKey, WritesThePromptAgainWhenAStopEndedTheWait) {
  ConsoleRun console;
  ScreenConsole& screen = console.test.console;
  // The first two waits end without a key, so the prompt is written three times for three waits.
  // The rewrites stay on row 2 instead of moving down the screen.
  console.test.keyboard.resumesAtNextWait = 2;
  console.run.pager.printLine("above");
  console.run.pager.waitForKey("-- More --", false);
  EXPECT_EQ(console.test.keyboard.waits, 3);
  EXPECT_EQ(screen.output, "above\n" + kMorePrompt + kMorePrompt + kMorePrompt);
  EXPECT_EQ(screen.rowText(2), std::string(80, ' '));
  EXPECT_EQ(screen.cursorRow(), 2);
}

TEST(WaitForKey, ClearsTheScreenAfterTheKeyWhenAsked) {
  ConsoleRun console;
  console.run.pager.printLine("page one");
  console.run.pager.waitForKey("-- more --", true);
  EXPECT_EQ(console.test.console.clearCount, 1);
  EXPECT_EQ(console.test.console.rowText(1), std::string(80, ' '));
}

TEST(WaitForKey, EscapeEndsTheRunWith255) {
  ConsoleRun console;
  // Replaces the twenty prepared keys, so that Escape is the answer to the prompt.
  console.test.keyboard.typedAtPrompts = {kEscapeKey};
  console.run.pager.printLine("line");
  try {
    console.run.pager.waitForKey("-- more --", true);
    FAIL() << "Escape did not end the run";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.status, 255);
  }
  const std::string& output = console.test.console.output;
  // The message is 28 characters and a line end, hence 29 here and 28 for the cells below.
  EXPECT_EQ(output.substr(output.size() - 29), "Escape pressed.  Aborting...\n");
  // The message takes the prompt's row; the screen is not cleared.
  EXPECT_EQ(console.test.console.rowText(2).substr(0, 28), "Escape pressed.  Aborting...");
  EXPECT_EQ(console.test.console.clearCount, 0);
}

// Waiting keys are dropped before the prompt is answered. Otherwise the early Escape would end the
// run by an exception.
TEST(WaitForKey, KeysTypedBeforeThePromptDoNotAnswerIt) {
  ConsoleRun console;
  console.test.keyboard.waiting = {kEscapeKey};
  console.test.keyboard.typedAtPrompts = {'x'};
  EXPECT_NO_THROW(console.run.pager.waitForKey("-- More --", false));
  EXPECT_TRUE(console.test.keyboard.waiting.empty());
}

// Dropping the keys still matters here: an Escape left in the buffer would remain for whatever
// reads the keyboard next. The request to clear the screen has no effect.
TEST(WaitForKey, RedirectedOutputShowsNothingWaitsForNothingButDropsKeys) {
  ConsoleRun console(true);
  console.run.settings.useColor = true;
  console.test.keyboard.waiting = {'a', kEscapeKey};
  EXPECT_NO_THROW(console.run.pager.waitForKey("-- more --", true));
  EXPECT_EQ(console.test.console.output, "");
  EXPECT_EQ(console.test.keyboard.waits, 0);
  EXPECT_EQ(console.test.keyboard.discards, 1);
  EXPECT_TRUE(console.test.keyboard.waiting.empty());
  EXPECT_EQ(console.test.console.clearCount, 0);
}

TEST(WaitForKey, RestoresTheBuiltInFontAfterTheLogo) {
  ConsoleRun console;
  const std::array<uint8_t, 16> shape{};
  // Glyph 221 is 0xDD, the first character of the logo text below. Waiting with a screen clear
  // must drop both the text and the loaded glyph.
  console.test.console.loadFontGlyph(221, shape);
  console.run.pager.setLogoText(" \xDD\xDE\xE0 ");
  console.run.pager.waitForKey("-- more --", true);
  EXPECT_TRUE(console.run.pager.logoText().empty());
  EXPECT_TRUE(console.test.console.loadedGlyphs.empty());
}

// A keyboard that notes the prompt's cells at the moment it is asked for a key.
class PromptWatcher : public Keyboard {
 public:
  explicit PromptWatcher(const ScreenConsole& screen) : screen_(screen) {}
  std::optional<Key> pollKey() override { return std::nullopt; }
  void discardKeys() override {}
  std::optional<Key> waitForKey() override {
    // The prompt is shorter than a row and starts in column 1, so the cursor is still on its row
    // and column 1 holds its first character.
    promptCell = screen_.readCell(screen_.cursorRow(), 1);
    colorsDuringWait = screen_.currentColors();
    return 'x';
  }
  ScreenCell promptCell;
  Colors colorsDuringWait;

 private:
  const ScreenConsole& screen_;
};

// The attribute holds the background in the high half and the foreground in the low half: 14 on 1
// becomes 0x1F, bright white on the same background, and stays 0x1E without colour. The blink in
// 20 = 16 + 4 is dropped, giving 0x3F on background 3.
TEST(WaitForKey, ShowsThePromptInBrightWhiteOnTheCurrentBackground) {
  const struct {
    Colors current;
    bool useColor;
    uint8_t promptAttribute;
  } cases[] = {
      {{7, 0}, true, 0x0F},   {{0, 7}, true, 0x0F},  // light grey gives black
      {{14, 1}, true, 0x1F},  {{20, 3}, true, 0x3F},
      {{14, 1}, false, 0x1E},  // /MONO leaves the colours alone
  };
  for (const auto& c : cases) {
    TestPlatform test({}, false);
    PromptWatcher keyboard(test.console);
    // The watcher takes the place of the test keyboard, and the rest of the platform is the
    // double's own.
    Platform platform{test.process, test.fileSystem, test.console, keyboard, test.clock};
    TestRun run(platform);
    run.settings.useColor = c.useColor;
    test.console.setColor(c.current.foreground, c.current.background);
    test.console.moveCursor(10, 1);
    run.pager.waitForKey("-- More --", false);
    EXPECT_EQ(keyboard.promptCell.character, '-');
    EXPECT_EQ(keyboard.promptCell.attribute, c.promptAttribute)
        << c.current.foreground << " on " << c.current.background;
    // The colours are back before the wait, and stay so.
    EXPECT_EQ(keyboard.colorsDuringWait, c.current);
    EXPECT_EQ(test.console.currentColors(), c.current);
  }
}

// The marked cell in the top left corner and the distant cursor show whether reading the colours
// disturbs the screen. Foregrounds above 15 include blink: 20 is 16 + 4.
TEST(Getcolor, ReadsTheColoursBackAndLeavesTheCellAsItWas) {
  const Colors cases[] = {{7, 0}, {14, 1}, {0, 7}, {20, 3}, {31, 7}};
  for (const Colors colors : cases) {
    ScreenConsole screen(false);
    screen.setCell(1, 1, ScreenCell{'Q', 0x4E});
    screen.moveCursor(12, 34);
    screen.setColor(colors.foreground, colors.background);
    EXPECT_EQ(GETCOLOR(screen), colors);
    EXPECT_EQ(screen.readCell(1, 1).character, 'Q');
    EXPECT_EQ(screen.readCell(1, 1).attribute, 0x4E);
    EXPECT_EQ(screen.cursorRow(), 12);
    EXPECT_EQ(screen.cursorColumn(), 34);
    EXPECT_EQ(screen.currentColors(), colors);
  }
}

// A console that cannot read its cells, as a terminal.
class UnreadableScreen : public ScreenConsole {
 public:
  UnreadableScreen() : ScreenConsole(false) {}
  bool cellsReadable() const override { return false; }
};

TEST(Getcolor, AsksAConsoleThatCannotReadItsCellsForTheColoursLastSet) {
  UnreadableScreen screen;
  screen.setCell(1, 1, ScreenCell{'Q', 0x4E});
  screen.setColor(9, 0);
  EXPECT_EQ(GETCOLOR(screen), (Colors{9, 0}));
  // Nothing may be written to find the colours out, since what was written could not be read back.
  EXPECT_EQ(screen.output, "");
  EXPECT_EQ(screen.readCell(1, 1).attribute, 0x4E);
}

// The low four bits give the foreground, bits 4 to 6 the background, and bit 7 adds 16 to the
// foreground. So 0xF4 splits into 4 + 16 = 20 on 7.
TEST(ColorsOf, TakesForegroundBlinkAndBackgroundApart) {
  const struct {
    int attribute;
    Colors colors;
  } cases[] = {
      {0x07, {7, 0}},  {0x1F, {15, 1}}, {0x70, {0, 7}},
      {0x8F, {31, 0}}, {0xF4, {20, 7}}, {0xFF, {31, 7}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(colorsOf(static_cast<uint8_t>(c.attribute)), c.colors) << c.attribute;
}

TEST(ClearToLineEnd, BlanksTheRestOfTheRowInTheAttributeUnderTheCursor) {
  ScreenConsole screen(false);
  screen.setColor(14, 1);
  screen.moveCursor(3, 1);
  screen.write(std::string(80, 'x'), TextOrigin::kExternal);
  // Three attributes are in play: 0x1E of the row, 0x2A under the cursor and the current 7 on 0.
  // The 71 cells from column 10 to 80 must take 0x2A, and the current colours must survive.
  screen.setCell(3, 10, ScreenCell{'y', 0x2A});
  screen.setColor(7, 0);
  screen.moveCursor(3, 10);
  clearToLineEnd(screen);
  EXPECT_EQ(screen.rowText(3), std::string(9, 'x') + std::string(71, ' '));
  EXPECT_EQ(screen.readCell(3, 9).attribute, 0x1E);
  EXPECT_EQ(screen.readCell(3, 10).attribute, 0x2A);
  EXPECT_EQ(screen.readCell(3, 80).attribute, 0x2A);
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorColumn(), 10);
  EXPECT_EQ(screen.currentColors(), (Colors{7, 0}));
  EXPECT_EQ(screen.rowText(4), std::string(80, ' '));
}

TEST(ClearToLineEnd, DoesNothingPastTheLastColumn) {
  ScreenConsole screen(false);
  screen.moveCursor(5, 1);
  screen.write(std::string(80, 'x'), TextOrigin::kExternal);
  // After a full row the cursor waits at column 81 and has not wrapped. Clearing from there must
  // touch neither this row nor the next.
  ASSERT_EQ(screen.cursorColumn(), 81);
  clearToLineEnd(screen);
  EXPECT_EQ(screen.rowText(5), std::string(80, 'x'));
  EXPECT_EQ(screen.rowText(6), std::string(80, ' '));
}

TEST(WriteScreenRow, PutsCharactersIntoCellsAsTheyAre) {
  ScreenConsole screen(false);
  screen.setCell(5, 79, ScreenCell{'a', 0x1E});
  screen.moveCursor(2, 3);
  // From column 78 three characters fit, and "zz" is cut off instead of wrapping to row 6. Control
  // characters are stored as cells without acting, the attributes already there stay, and the
  // cursor does not move.
  screen.writeScreenRow(std::string("\x01\n\x1b", 3) + "zz", 5, 78);
  EXPECT_EQ(screen.readCell(5, 78).character, 0x01);
  EXPECT_EQ(screen.readCell(5, 79).character, '\n');
  EXPECT_EQ(screen.readCell(5, 79).attribute, 0x1E);
  EXPECT_EQ(screen.readCell(5, 80).character, 0x1b);
  EXPECT_EQ(screen.rowText(6), std::string(80, ' '));
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 3);
  EXPECT_EQ(screen.output, "");
}

}  // namespace
}  // namespace trawl
