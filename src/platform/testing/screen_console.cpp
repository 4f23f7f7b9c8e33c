/*
 * Keeps what is written both as a byte stream and, unless output is redirected, as cells on a
 * screen. Characters go through putCharacter, which wraps and scrolls by way of newLine and
 * colours each cell with the current attribute. Rows and columns count from 1, the cell arrays
 * from 0.
 */
#include "platform/testing/screen_console.h"

#include <algorithm>

namespace trawl {

ScreenConsole::ScreenConsole(bool redirectedOutput) : redirected(redirectedOutput) {
  for (auto& line : cells_) line.fill(ScreenCell{});
}

void ScreenConsole::write(std::string_view text, TextOrigin) {
  output.append(text);
  if (redirected) return;
  for (const char c : text) putCharacter(static_cast<unsigned char>(c));
}

void ScreenConsole::writeErrorLine(std::string_view line) {
  // An error line counts as a flush, so flushCount covers both.
  ++flushCount;
  errorOutput.append(line);
  errorOutput += '\n';
}

void ScreenConsole::putCharacter(unsigned char c) {
  if (c == '\n') {
    newLine();
    return;
  }
  if (c == '\r') {
    column_ = 1;
    return;
  }
  // The wrap waits for the next character: after the 80th, column_ is 81, and a line feed then
  // moves down one row instead of two.
  if (column_ > kColumns) {
    newLine();
  }
  cells_[row_ - 1][column_ - 1] = ScreenCell{c, attribute_};
  ++column_;
}

void ScreenConsole::newLine() {
  column_ = 1;
  if (row_ < kRows) {
    ++row_;
    return;
  }
  // The top row moves to the bottom and is blanked there, so its text is lost.
  std::rotate(cells_.begin(), cells_.begin() + 1, cells_.end());
  cells_.back().fill(ScreenCell{' ', attribute_});
}

void ScreenConsole::clearScreen() {
  ++clearCount;
  for (auto& line : cells_) line.fill(ScreenCell{' ', attribute_});
  row_ = 1;
  column_ = 1;
}

void ScreenConsole::setColor(int foreground, int background) {
  attribute_ = attributeOf({foreground, background});
}

void ScreenConsole::writeBlanks(int count, uint8_t attribute) {
  // The cursor stays put and the row's end cuts the blanks off: 10 from column 78 fill only 78 to
  // 80.
  for (int column = column_; column < column_ + count && column <= kColumns; ++column) {
    cells_[row_ - 1][column - 1] = ScreenCell{' ', attribute};
  }
}

void ScreenConsole::moveCursor(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
}

ScreenCell ScreenConsole::readCell(int row, int column) const {
  return cells_[std::clamp(row, 1, kRows) - 1][std::clamp(column, 1, kColumns) - 1];
}

void ScreenConsole::writeScreenRow(std::string_view text, int row, int column) {
  if (row < 1 || row > kRows) return;
  for (size_t i = 0; i < text.size() && column + static_cast<int>(i) <= kColumns; ++i) {
    // Only the character changes; the cell keeps its colours. The column must be at least 1, as
    // only the right edge is checked.
    cells_[row - 1][column - 1 + i].character = static_cast<uint8_t>(text[i]);
  }
}

void ScreenConsole::loadFontGlyph(uint8_t code, std::span<const uint8_t, 16> bitmap) {
  std::array<uint8_t, 16> copy{};
  std::copy(bitmap.begin(), bitmap.end(), copy.begin());
  loadedGlyphs.emplace_back(code, copy);
}

void ScreenConsole::setCell(int row, int column, ScreenCell cell) {
  // Unlike readCell this does not clamp, so the row and column must lie on the screen.
  cells_[row - 1][column - 1] = cell;
}

std::string ScreenConsole::rowText(int row) const {
  std::string text;
  for (const ScreenCell& cell : cells_[row - 1]) text += static_cast<char>(cell.character);
  return text;
}

}  // namespace trawl
