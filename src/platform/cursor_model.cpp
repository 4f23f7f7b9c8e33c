#include "platform/cursor_model.h"

#include <algorithm>

namespace trawl {

CursorModel::CursorModel(int rows, int columns)
    : rows_(std::max(rows, 1)), columns_(std::max(columns, 1)), row_(rows_) {}

void CursorModel::resize(int rows, int columns) {
  const bool wrapPending = column_ > columns_;
  rows_ = std::max(rows, 1);
  columns_ = std::max(columns, 1);
  row_ = std::min(row_, rows_);
  column_ = wrapPending ? columns_ + 1 : std::min(column_, columns_);
}

void CursorModel::moveTo(int row, int column) {
  row_ = std::clamp(row, 1, rows_);
  column_ = std::clamp(column, 1, columns_);
}

void CursorModel::wrapIfPending() {
  if (column_ <= columns_) return;
  lineFeed();
  column_ = 1;
}

void CursorModel::print(int width) {
  if (width <= 0) return;
  // A wide character that does not fit in the row goes to the next one.
  if (column_ + width - 1 > columns_) column_ = columns_ + 1;
  wrapIfPending();
  column_ += width;
}

void CursorModel::printRun(size_t count) {
  while (count > 0) {
    wrapIfPending();
    const size_t room = static_cast<size_t>(columns_ - column_ + 1);
    const size_t taken = std::min(count, room);
    column_ += static_cast<int>(taken);
    count -= taken;
  }
}

void CursorModel::tab() { column_ = std::min(((column_ - 1) / 8 + 1) * 8 + 1, columns_); }

void CursorModel::lineFeed() {
  // The terminal turns a line feed into carriage return and line feed.
  column_ = 1;
  if (row_ < rows_) ++row_;
}

}  // namespace trawl
