/*
 * Sends output along two routes: text for a console gathers as UTF-16 in consoleText_ and leaves
 * through WriteConsoleW, while redirected bytes go through out_. Operations that draw or move the
 * cursor empty both routes first, so that they act on a screen that already shows the earlier
 * text. They then ask window() for the visible part of the buffer. Rows and columns count from 1
 * within it and become buffer coordinates by adding its left or top and taking off 1.
 */
#include "platform/windows_console.h"

#include <windows.h>

#include <algorithm>

#include "platform/console_text.h"
#include "platform/windows_console_state.h"

namespace trawl {
namespace {

constexpr int kDefaultRows = 25;
constexpr int kDefaultColumns = 80;
// In UTF-16 units, 16384: the fill at which write flushes, and the most that one WriteConsoleW
// call is given.
constexpr size_t kConsoleBlock = 1 << 14;

COORD at(int x, int y) { return {static_cast<SHORT>(x), static_cast<SHORT>(y)}; }

// The call returns the length copied, or the size needed when the value does not fit, so "1" gives
// 1 and "yes" gives 4. An unset or empty variable gives 0.
bool environmentHasValue(const wchar_t* name) {
  wchar_t value[2];
  return GetEnvironmentVariableW(name, value, 2) > 0;
}

}  // namespace

WindowsConsole::WindowsConsole(WindowsConsoleHandles& handles)
    : handles_(handles), out_(1), noColor_(environmentHasValue(L"NO_COLOR")) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (handles_.screen() != nullptr && GetConsoleScreenBufferInfo(handles_.screen(), &info)) {
    // The low byte of the attribute word holds both colours; the higher bits are flags and are cut
    // off.
    colors_ = colorsOf(static_cast<uint8_t>(info.wAttributes & 0xFF));
    startingAttribute_ = static_cast<uint8_t>(info.wAttributes & 0xFF);
  }
  // Ctrl-C writes what was found into a file; a pipe might not take it, and
  // the run must end at once.
  if (handles_.outputKind() == WindowsOutputKind::kFile) out_.keepOnInterrupt();
}

// A failure on standard error is passed over: there is nowhere to tell it.
void WindowsConsole::writeErrorLine(std::string_view line) {
  // Standard output goes first, so that the error line comes after the text written before it.
  flush();
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  DWORD written = 0;
  // GetConsoleMode succeeds only on a console, so a redirected standard error falls through to the
  // plain bytes below.
  if (error != nullptr && error != INVALID_HANDLE_VALUE && GetConsoleMode(error, &mode)) {
    std::u16string shown;
    appendConsoleText(line, TextOrigin::kExternal, shown);
    shown += u"\r\n";
    WriteConsoleW(error, reinterpret_cast<const wchar_t*>(shown.data()),
                  static_cast<DWORD>(shown.size()), &written, nullptr);
    return;
  }
  const std::string bytes = std::string(line) + "\r\n";
  WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

uint8_t WindowsConsole::shownAttribute(uint8_t attribute) const {
  return noColor_ ? startingAttribute_ : attribute;
}

void WindowsConsole::flushConsoleText() const {
  if (consoleText_.empty()) return;
  // Large blocks: the console is slow when it is handed little at a time.
  for (size_t done = 0; done < consoleText_.size();) {
    // A call may take less than it is given, so done advances by what was written. 40000 units
    // taken in full go as 16384, 16384 and 7232.
    const DWORD length = static_cast<DWORD>(std::min(consoleText_.size() - done, kConsoleBlock));
    DWORD written = 0;
    // A call that fails or takes nothing must end the loop, which could otherwise run forever; the
    // text still left is then dropped.
    if (!WriteConsoleW(handles_.output(),
                       reinterpret_cast<const wchar_t*>(consoleText_.data()) + done, length,
                       &written, nullptr) ||
        written == 0) {
      break;
    }
    done += written;
  }
  consoleText_.clear();
}

void WindowsConsole::write(std::string_view text, TextOrigin origin) {
  if (handles_.outputKind() != WindowsOutputKind::kConsole) {
    out_.write(text);
    return;
  }
  appendConsoleText(text, origin, consoleText_);
  if (consoleText_.size() >= kConsoleBlock) flushConsoleText();
}

void WindowsConsole::flush() {
  flushConsoleText();
  out_.flush();
}

bool WindowsConsole::window(Window& shown) const {
  // Waiting text moves the cursor and may scroll the window, so it has to be out before either is
  // read. This is why consoleText_ is mutable.
  flushConsoleText();
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (handles_.screen() == nullptr || !GetConsoleScreenBufferInfo(handles_.screen(), &info)) {
    return false;
  }
  shown.left = info.srWindow.Left;
  shown.top = info.srWindow.Top;
  // The window's edges are inclusive: top 0 and bottom 24 make 25 rows.
  shown.rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  shown.columns = info.srWindow.Right - info.srWindow.Left + 1;
  shown.cursorX = info.dwCursorPosition.X;
  shown.cursorY = info.dwCursorPosition.Y;
  return shown.rows > 0 && shown.columns > 0;
}

void WindowsConsole::clearScreen() {
  out_.flush();
  Window shown;
  if (!window(shown)) return;
  const DWORD cells = static_cast<DWORD>(shown.rows) * static_cast<DWORD>(shown.columns);
  DWORD done = 0;
  const COORD origin = at(shown.left, shown.top);
  FillConsoleOutputCharacterW(handles_.screen(), L' ', cells, origin, &done);
  // Filling characters leaves the cells' colours alone, so these are filled in a second call.
  FillConsoleOutputAttribute(handles_.screen(), shownAttribute(attributeOf(colors_)), cells, origin,
                             &done);
  SetConsoleCursorPosition(handles_.screen(), origin);
}

void WindowsConsole::setColor(int foreground, int background) {
  // The masks keep the foreground within 0 to 31 and the background within 0 to 7; a foreground of
  // 33 becomes 1.
  colors_ = {foreground & 31, background & 7};
  out_.flush();
  // The console colours text as it arrives, so text still waiting must go out before the attribute
  // changes.
  flushConsoleText();
  if (handles_.screen() != nullptr && !noColor_) {
    SetConsoleTextAttribute(handles_.screen(), attributeOf(colors_));
  }
}

int WindowsConsole::cursorRow() const {
  Window shown;
  // With the window's top at 100, a cursor at 104 is in row 5. The clamp covers a cursor outside
  // the window, and 1 is the answer without a screen.
  return window(shown) ? std::clamp(shown.cursorY - shown.top + 1, 1, shown.rows) : 1;
}

int WindowsConsole::cursorColumn() const {
  Window shown;
  return window(shown) ? std::clamp(shown.cursorX - shown.left + 1, 1, shown.columns) : 1;
}

void WindowsConsole::moveCursor(int row, int column) {
  out_.flush();
  Window shown;
  if (!window(shown)) return;
  // Positions outside the window are pulled to its nearest edge, whereas readCell and
  // writeScreenRow reject them.
  row = std::clamp(row, 1, shown.rows);
  column = std::clamp(column, 1, shown.columns);
  SetConsoleCursorPosition(handles_.screen(), at(shown.left + column - 1, shown.top + row - 1));
}

ScreenCell WindowsConsole::readCell(int row, int column) const {
  const ScreenCell blank{' ', attributeOf(colors_)};
  Window shown;
  if (!window(shown) || row < 1 || row > shown.rows || column < 1 || column > shown.columns) {
    return blank;
  }
  CHAR_INFO cell;
  // Both corners are inclusive and equal, so the region is the one cell asked for.
  SMALL_RECT region{
      static_cast<SHORT>(shown.left + column - 1), static_cast<SHORT>(shown.top + row - 1),
      static_cast<SHORT>(shown.left + column - 1), static_cast<SHORT>(shown.top + row - 1)};
  if (!ReadConsoleOutputW(handles_.screen(), &cell, at(1, 1), at(0, 0), &region)) return blank;
  return {codeOfGlyph(static_cast<char16_t>(cell.Char.UnicodeChar)),
          static_cast<uint8_t>(cell.Attributes & 0xFF)};
}

int WindowsConsole::screenRows() const {
  Window shown;
  // An attached console counts for the rows only when standard output is that console; otherwise
  // the default holds. screenColumns takes the width of an attached screen even when output goes
  // to a file.
  if (handles_.outputKind() != WindowsOutputKind::kConsole || !window(shown)) return kDefaultRows;
  return shown.rows;
}

int WindowsConsole::screenColumns() const {
  Window shown;
  return window(shown) ? shown.columns : kDefaultColumns;
}

void WindowsConsole::writeBlanks(int count, uint8_t attribute) {
  out_.flush();
  Window shown;
  if (!window(shown) || count <= 0) return;
  const int column = shown.cursorX - shown.left + 1;
  if (column < 1 || column > shown.columns) return;
  // The blanks stop at the window's right edge: from column 78 of 80, a count of 10 becomes 3. The
  // fill would otherwise run on into the next row.
  count = std::min(count, shown.columns - column + 1);
  DWORD done = 0;
  const COORD cursor = at(shown.cursorX, shown.cursorY);
  FillConsoleOutputCharacterW(handles_.screen(), L' ', static_cast<DWORD>(count), cursor, &done);
  FillConsoleOutputAttribute(handles_.screen(), shownAttribute(attribute),
                             static_cast<DWORD>(count), cursor, &done);
}

void WindowsConsole::writeScreenRow(std::string_view text, int row, int column) {
  out_.flush();
  Window shown;
  if (!window(shown)) return;
  if (row < 1 || row > shown.rows || column < 1 || column > shown.columns) return;
  // Column 71 of 80 leaves room for 10; text beyond that is cut, since it would continue in the
  // next row.
  const size_t room = static_cast<size_t>(shown.columns - column + 1);
  std::u16string cells;
  appendConsoleGlyphs(text.substr(0, std::min(text.size(), room)), cells);
  DWORD done = 0;
  // This call changes characters only: the cells keep their colours and the cursor stays where it
  // is.
  WriteConsoleOutputCharacterW(handles_.screen(), reinterpret_cast<const wchar_t*>(cells.data()),
                               static_cast<DWORD>(cells.size()),
                               at(shown.left + column - 1, shown.top + row - 1), &done);
}

// The order matters: waiting text goes out in the current colours, then restoreConsole sets the
// starting ones, which resetBlankRowEnd reads back from the console.
void WindowsConsole::restoreTerminal() {
  flushConsoleText();
  restoreConsole();
  resetBlankRowEnd();
}

// Blanks after the cursor may keep the colours of a prompt that was cleared
// there; the shell writes its next text into them. They get the colours the
// console had when TRAWL started, which also leaves a terminal that shows the
// console (Wine's) in its own colours.
void WindowsConsole::resetBlankRowEnd() {
  Window shown;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!window(shown) || !GetConsoleScreenBufferInfo(handles_.screen(), &info)) return;
  const int count = shown.left + shown.columns - shown.cursorX;
  if (count <= 0) return;
  std::wstring characters(static_cast<size_t>(count), L'\0');
  DWORD done = 0;
  const COORD cursor = at(shown.cursorX, shown.cursorY);
  // A short read leaves zeros from index done on. A first non-blank below done is therefore real
  // text, and the row is left as it is.
  if (!ReadConsoleOutputCharacterW(handles_.screen(), characters.data(), count, cursor, &done) ||
      characters.find_first_not_of(L' ', 0) < done) {
    return;
  }
  FillConsoleOutputAttribute(handles_.screen(), info.wAttributes, done, cursor, &done);
}

}  // namespace trawl
