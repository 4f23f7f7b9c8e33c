#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/console.h"

namespace trawl {

// An in-memory 80 x 25 text screen of cells with a cursor and the current
// colours, whose cells can be read back, and a character generator. Everything
// written to standard output is kept in output, byte for byte; it reaches the
// screen only when standard output is the console (redirected false). A
// carriage return goes back to the row's first column, a line feed to the
// next row's.
// Standard error is kept in errorOutput.
class ScreenConsole : public Console {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  explicit ScreenConsole(bool redirected = true);

  void write(std::string_view text, TextOrigin origin) override;
  void flush() override { ++flushCount; }
  void flushToScreen() override { screenFlushes.push_back(output.size()); }
  bool stdoutIsRedirected() const override { return redirected; }
  std::string_view lineEnd() const override { return lineEndBytes; }
  void writeErrorLine(std::string_view line) override;

  void clearScreen() override;
  void setColor(int foreground, int background) override;
  bool cellsReadable() const override { return true; }
  Colors currentColors() const override { return colorsOf(attribute_); }
  int cursorRow() const override { return row_; }
  int cursorColumn() const override { return column_; }
  void moveCursor(int row, int column) override;
  ScreenCell readCell(int row, int column) const override;
  int screenRows() const override { return rows; }
  int screenColumns() const override { return columns; }
  void writeBlanks(int count, uint8_t attribute) override;
  void writeScreenRow(std::string_view text, int row, int column) override;
  bool isVgaPresent() const override { return vgaPresent; }
  void loadFontGlyph(uint8_t code, std::span<const uint8_t, 16> bitmap) override;
  void restoreRomFont() override { loadedGlyphs.clear(); }
  void restoreTerminal() override { ++restoreCount; }

  // The text of one screen row, 80 characters.
  std::string rowText(int row) const;
  // Puts a cell as a test needs it, without moving the cursor.
  void setCell(int row, int column, ScreenCell cell);

  bool redirected;
  std::string lineEndBytes = "\n";
  bool vgaPresent = false;
  int rows = kRows;
  // The width answered, at most kColumns, as of a narrower terminal.
  int columns = kColumns;
  std::string output;
  // Everything written to standard error, each line with its line end.
  std::string errorOutput;
  int flushCount = 0;
  // The length of output at each flushToScreen.
  std::vector<size_t> screenFlushes;
  int restoreCount = 0;
  int clearCount = 0;
  std::vector<std::pair<uint8_t, std::array<uint8_t, 16>>> loadedGlyphs;

 private:
  void putCharacter(unsigned char c);
  void newLine();

  std::array<std::array<ScreenCell, kColumns>, kRows> cells_{};
  int row_ = 1;
  int column_ = 1;
  uint8_t attribute_ = 0x07;
};

}  // namespace trawl
