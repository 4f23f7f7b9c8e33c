#include "scan/paged_output.h"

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
    pageLineCount_ += static_cast<int>(text.size() / 80) + 1;
    if (pageLineCount_ >= pauseLines - 1) {
      waitForKey("-- More --", false);
      pageLineCount_ = 0;
    }
  }
  console_.write(text);
  console_.write(console_.lineEnd());
}

void Pager::setColor(int foreground, int background) { console_.setColor(foreground, background); }

void Pager::waitForKey(std::string_view prompt, bool clearAfter) {
  keyboard_.discardKeys();
  if (console_.stdoutIsRedirected()) return;

  std::string text(prompt);
  if (text.empty() || text[0] != '\0') text += " -- press any key, Esc to abort";
  Colors saved;
  if (settings_.useColor) {
    saved = GETCOLOR(console_);
    console_.setColor(15, saved.background == 7 ? 0 : saved.background);
  }
  console_.write(text, TextOrigin::kOwn);
  if (settings_.useColor) console_.setColor(saved.foreground, saved.background);
  console_.flush();

  const std::optional<Key> key = keyboard_.waitForKey();
  if (!logoText_.empty()) {
    console_.restoreRomFont();
    logoText_.clear();
  }
  console_.moveCursor(console_.cursorRow(), 1);
  clearToLineEnd(console_);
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
  if (count <= 0) return;
  const ScreenCell cell = console.readCell(console.cursorRow(), console.cursorColumn());
  console.writeBlanks(count, cell.attribute);
}

}  // namespace trawl
