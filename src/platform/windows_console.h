#pragma once

#include <string>

#include "platform/console.h"
#include "platform/output_writer.h"
#include "platform/windows_console_handles.h"

namespace trawl {

// The console on Windows: standard output, and the console chosen by
// WindowsConsoleHandles for the screen operations. Text for the console is
// made safe and legible and written as UTF-16 in large blocks; redirected
// output gets the bytes as they are. The console's cells, colours and cursor
// are its own and are read back from it. With NO_COLOR set and not empty the
// console keeps its own colours.
class WindowsConsole : public Console {
 public:
  explicit WindowsConsole(WindowsConsoleHandles& handles);

  void write(std::string_view text, TextOrigin origin) override;
  void flush() override;
  void flushToScreen() override {
    if (handles_.outputKind() == WindowsOutputKind::kConsole) flushConsoleText();
  }
  void writeErrorLine(std::string_view line) override;
  // CR LF, as the DOS program wrote its lines.
  std::string_view lineEnd() const override { return "\r\n"; }
  bool stdoutIsRedirected() const override {
    return handles_.outputKind() != WindowsOutputKind::kConsole;
  }

  void clearScreen() override;
  void setColor(int foreground, int background) override;
  bool cellsReadable() const override { return handles_.screen() != nullptr; }
  Colors currentColors() const override { return colors_; }
  int cursorRow() const override;
  int cursorColumn() const override;
  void moveCursor(int row, int column) override;
  ScreenCell readCell(int row, int column) const override;
  int screenRows() const override;
  int screenColumns() const override;
  void writeBlanks(int count, uint8_t attribute) override;
  void writeScreenRow(std::string_view text, int row, int column) override;
  bool isVgaPresent() const override { return false; }
  void loadFontGlyph(uint8_t, std::span<const uint8_t, 16>) override {}
  void restoreTerminal() override;
  void restoreRomFont() override {}

 private:
  // Where the screen's window lies in its buffer, and the cursor, from 0.
  struct Window {
    int left = 0;
    int top = 0;
    int rows = 0;
    int columns = 0;
    int cursorX = 0;
    int cursorY = 0;
  };
  // Flushes what waits for the console and reads the window; nothing when
  // there is no screen.
  bool window(Window& shown) const;
  void flushConsoleText() const;
  void resetBlankRowEnd();
  // The attribute cells get: the one asked for, or with NO_COLOR set the
  // console's own.
  uint8_t shownAttribute(uint8_t attribute) const;

  WindowsConsoleHandles& handles_;
  OutputWriter out_;
  mutable std::u16string consoleText_;
  // NO_COLOR set and not empty: the colours are followed, never shown.
  bool noColor_;
  uint8_t startingAttribute_ = 0x07;
  Colors colors_;
};

}  // namespace trawl
