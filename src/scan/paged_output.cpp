#include "scan/paged_output.h"

#include <string>

#include "app/run.h"
#include "app/run_end.h"

namespace trawl {

void pagedPrint(Run& run, std::string_view text) {
  Console& console = run.platform.console;
  const int pauseLines = run.settings.pauseLines;
  if (pauseLines != 0) {
    run.pageLineCount += static_cast<int>(text.size() / 80) + 1;
    if (run.pageLineCount >= pauseLines - 1) {
      waitForKey(run, "-- More --", false);
      run.pageLineCount = 0;
    }
  }
  console.write(text);
  console.write(console.lineEnd());
}

void printLine(Run& run, std::string_view text, TextOrigin origin) {
  run.platform.console.write(text, origin);
  run.platform.console.write(run.platform.console.lineEnd(), origin);
}

void waitForKey(Run& run, std::string_view prompt, bool clearAfter) {
  Console& console = run.platform.console;
  Keyboard& keyboard = run.platform.keyboard;
  keyboard.discardKeys();
  if (console.stdoutIsRedirected()) return;

  std::string text(prompt);
  if (text.empty() || text[0] != '\0') text += " -- press any key, Esc to abort";
  Colors saved;
  if (run.settings.useColor) {
    saved = GETCOLOR(console);
    console.setColor(15, saved.background == 7 ? 0 : saved.background);
  }
  console.write(text, TextOrigin::kOwn);
  if (run.settings.useColor) console.setColor(saved.foreground, saved.background);
  console.flush();

  const std::optional<Key> key = keyboard.waitForKey();
  if (!run.logoText.empty()) {
    console.restoreRomFont();
    run.logoText.clear();
  }
  console.moveCursor(console.cursorRow(), 1);
  clearToLineEnd(console);
  if (key == kEscapeKey) {
    printLine(run, "Escape pressed.  Aborting...");
    endRun(run, 255);
  }
  if (clearAfter) console.clearScreen();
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
  const Colors original = splitAttribute(before.attribute);
  console.setColor(original.foreground, original.background);
  console.moveCursor(1, 1);
  console.write(character, TextOrigin::kOwn);
  console.moveCursor(row, column);
  const Colors colors = splitAttribute(current.attribute);
  console.setColor(colors.foreground, colors.background);
  return colors;
}

Colors splitAttribute(int attribute) {
  return {(attribute & 15) | ((attribute & 128) / 8), (attribute / 16) & 7};
}

void clearToLineEnd(Console& console) {
  const int count = console.screenColumns() - (console.cursorColumn() - 1);
  if (count <= 0) return;
  const ScreenCell cell = console.readCell(console.cursorRow(), console.cursorColumn());
  console.writeBlanks(count, cell.attribute);
}

}  // namespace trawl
