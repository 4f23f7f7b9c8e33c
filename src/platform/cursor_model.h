#pragma once

#include <cstddef>

namespace trawl {

// Where a terminal's cursor stands, followed from what is written to it, since
// a terminal is never asked. Rows and columns count from 1. After a character
// in the last column the column is one past it: the terminal moves to the next
// row only when the next character comes.
class CursorModel {
 public:
  // A screen of the given size, the cursor at column 1 of its last row, where
  // a shell prompt leaves it.
  CursorModel(int rows, int columns);

  int row() const { return row_; }
  int column() const { return column_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // Keeps the cursor within a screen of a new size.
  void resize(int rows, int columns);
  void moveTo(int row, int column);

  // A character that takes width columns (0, 1 or 2).
  void print(int width);
  // count characters of one column each.
  void printRun(size_t count);
  void tab();
  void lineFeed();
  void carriageReturn() { column_ = 1; }

 private:
  void wrapIfPending();

  int rows_;
  int columns_;
  int row_;
  int column_ = 1;
};

}  // namespace trawl
