/*
 * Pager passes text straight to the console and adds up the screen rows that paged lines take.
 * When a page is nearly full, pagedLine calls waitForKey, which shows a prompt, blocks for a key
 * and wipes the prompt again, so that output carries on where it stood. The page count and page
 * width last between calls and start over after each pause. GETCOLOR and clearToLineEnd let the
 * prompt come and go without changing the colours of the text around it.
 */
#include "scan/paged_output.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/run_end.h"

namespace trawl {

void Pager::printLine(std::string_view text, TextOrigin origin) {
  console_.write(text, origin);
  console_.write(console_.lineEnd(), origin);
}

void Pager::print(std::string_view text, TextOrigin origin) { console_.write(text, origin); }

void Pager::pagedLine(std::string_view text) {
  const int pauseLines = settings_.pauseLines;
  if (pauseLines != 0) {
    // A long line takes a row per 80 columns, or per column count of a
    // narrower terminal.
    if (pageWidth_ == 0) {
      pageWidth_ = console_.stdoutIsRedirected()
                       ? 80
                       : static_cast<size_t>(std::clamp(console_.screenColumns(), 1, 80));
    }
    // Counts at least one row, even for an empty line: at width 80, 79 characters count 1, 80
    // count 2 and 200 count 3.
    pageLineCount_ += static_cast<int>(text.size() / pageWidth_) + 1;
    // The pause comes before the line is written: with pauseLines 25, the line that brings the
    // count to 24 waits for the key and then appears.
    if (pageLineCount_ >= pauseLines - 1) {
      waitForKey("-- More --", false);
      pageLineCount_ = 0;
      pageWidth_ = 0;
    }
  }
  console_.write(text);
  console_.write(console_.lineEnd());
}

void Pager::setColor(int foreground, int background) { console_.setColor(foreground, background); }

void Pager::errorLine(std::string_view text, ErrorWhen when) {
  if (when == ErrorWhen::kAwayFromTerminal && !console_.stdoutIsRedirected()) return;
  console_.writeErrorLine(text);
}

namespace {

// Blanks every row that a prompt of length characters from startColumn takes
// at the screen's width now (a terminal that narrowed meanwhile wrapped it
// again), and leaves the cursor at column 1 of its first row.
void removePrompt(Console& console, int startColumn, size_t length) {
  console.moveCursor(console.cursorRow(), 1);
  const int columns = std::max(1, console.screenColumns());
  // A prompt of 41 characters from column 1 ends at column 41: one row at 80 columns, but 40 / 30
  // + 1 = 2 rows at 30.
  const int64_t lastColumn = startColumn - 1 + static_cast<int64_t>(std::max<size_t>(length, 1));
  const int64_t rows = (lastColumn - 1) / columns + 1;
  clearToLineEnd(console);
  // Works upward from the prompt's last row, where writing left the cursor.
  for (int64_t row = 1; row < rows; ++row) {
    console.moveCursor(console.cursorRow() - 1, 1);
    clearToLineEnd(console);
  }
}

}  // namespace

int Pager::writePrompt(std::string_view text) {
  // Taken before the write moves the cursor; removePrompt needs it to work out the rows.
  const int startColumn = console_.cursorColumn();
  Colors saved;
  if (settings_.useColor) {
    saved = GETCOLOR(console_);
    console_.setColor(15, saved.background == 7 ? 0 : saved.background);
  }
  console_.write(text, TextOrigin::kOwn);
  if (settings_.useColor) console_.setColor(saved.foreground, saved.background);
  console_.flush();
  return startColumn;
}

void Pager::waitForKey(std::string_view prompt, bool clearAfter) {
  // Drops keys typed ahead, so that an earlier keystroke can't answer the prompt; this happens
  // even when output is redirected.
  keyboard_.discardKeys();
  if (console_.stdoutIsRedirected()) return;

  std::string text(prompt);
  if (text.empty() || text[0] != '\0') text += " -- press any key, Esc to abort";
  int startColumn = writePrompt(text);
  std::optional<Key> key = keyboard_.waitForKey();
  // Stopped at the prompt and continued: the shell has written below it, so
  // it is written again where the cursor now stands.
  while (!key && keyboard_.waitEndedByResume()) {
    console_.moveCursor(console_.cursorRow(), 1);
    clearToLineEnd(console_);
    startColumn = writePrompt(text);
    key = keyboard_.waitForKey();
  }
  if (!logoText_.empty()) {
    console_.restoreRomFont();
    logoText_.clear();
  }
  // Runs before the Escape message, so that the message takes the prompt's place. A wait that
  // ended without a key gets here too and goes on as after an ordinary key.
  removePrompt(console_, startColumn, text.size());
  if (key == kEscapeKey) {
    printLine("Escape pressed.  Aborting...");
    endRun(255);
  }
  if (clearAfter) console_.clearScreen();
}

Colors GETCOLOR(Console& console) {
  if (!console.cellsReadable()) {
    const Colors colors = console.currentColors();
    console.setColor(colors.foreground, colors.background);
    return colors;
  }
  const int row = console.cursorRow();
  const int column = console.cursorColumn();
  const ScreenCell before = console.readCell(1, 1);
  const std::string character(1, static_cast<char>(before.character));
  console.moveCursor(1, 1);
  console.write(character, TextOrigin::kOwn);
  const ScreenCell current = console.readCell(1, 1);
  const Colors original = colorsOf(before.attribute);
  // The cell's own colours are needed to put it back, which is why the answer has to be set again
  // at the end.
  console.setColor(original.foreground, original.background);
  console.moveCursor(1, 1);
  console.write(character, TextOrigin::kOwn);
  console.moveCursor(row, column);
  const Colors colors = colorsOf(current.attribute);
  console.setColor(colors.foreground, colors.background);
  return colors;
}

void clearToLineEnd(Console& console) {
  const int count = console.screenColumns() - (console.cursorColumn() - 1);
  // A cursor beyond the last column leaves nothing to blank, and no cell is read there.
  if (count <= 0) return;
  const ScreenCell cell = console.readCell(console.cursorRow(), console.cursorColumn());
  console.writeBlanks(count, cell.attribute);
}

}  // namespace trawl
