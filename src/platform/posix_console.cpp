#include "platform/posix_console.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/ansi_sequences.h"
#include "platform/terminal_mode.h"
#include "platform/write_all.h"

namespace trawl {
namespace {

constexpr int kDefaultRows = 25;
constexpr int kDefaultColumns = 80;

bool environmentIs(const char* name, const char* value) {
  const char* found = std::getenv(name);
  return found != nullptr && std::strcmp(found, value) == 0;
}

bool environmentHasValue(const char* name) {
  const char* found = std::getenv(name);
  return found != nullptr && found[0] != '\0';
}

int orDefault(int value, int fallback) { return value > 0 ? value : fallback; }

// Whether standard error is a terminal, and whether it is the one screenFd is.
struct ErrorTerminal {
  bool terminal = false;
  bool sameAsScreen = false;
};

ErrorTerminal errorTerminal(int screenFd) {
  if (!::isatty(STDERR_FILENO)) return {};
  struct stat error {};
  struct stat screen {};
  const bool same = screenFd >= 0 && ::fstat(STDERR_FILENO, &error) == 0 &&
                    ::fstat(screenFd, &screen) == 0 && error.st_rdev == screen.st_rdev;
  return {true, same};
}

}  // namespace

PosixConsole::PosixConsole(PosixTerminal& terminal)
    : terminal_(terminal),
      out_(STDOUT_FILENO),
      cursor_(orDefault(terminal.rows(), kDefaultRows),
              orDefault(terminal.columns(), kDefaultColumns)),
      dumb_(environmentIs("TERM", "dumb")),
      noColor_(environmentHasValue("NO_COLOR")) {
  if (terminal_.screenFd() >= 0) {
    text_ = TerminalText::forLocale("");
  } else {
    cursor_.moveTo(1, 1);
  }
  // Ctrl-C writes what was found into a terminal or a file; a pipe might not
  // take it, and the run must end at once.
  if (terminal_.outputKind() == OutputKind::kTerminal ||
      terminal_.outputKind() == OutputKind::kFile) {
    out_.keepOnInterrupt();
  }
  const ErrorTerminal error = errorTerminal(terminal_.screenFd());
  if (error.terminal) errorText_ = text_ ? *text_ : TerminalText::forLocale("");
  errorOnScreen_ = error.sameAsScreen;
}

// A failure on standard error is passed over: there is nowhere to tell it.
void PosixConsole::writeErrorLine(std::string_view line) {
  out_.flush();
  std::string shown;
  if (errorText_) {
    followResize();
    CursorModel elsewhere(cursor_.rows(), cursor_.columns());
    CursorModel& cursor = errorOnScreen_ ? cursor_ : elsewhere;
    errorText_->append(line, TextOrigin::kExternal, shown, cursor);
    errorText_->append("\n", TextOrigin::kExternal, shown, cursor);
  } else {
    shown.append(line);
    shown += '\n';
  }
  writeAll(STDERR_FILENO, shown);
}

void PosixConsole::followResize() {
  if (takeResizeNotice()) {
    cursor_.resize(orDefault(terminal_.rows(), kDefaultRows),
                   orDefault(terminal_.columns(), kDefaultColumns));
  }
}

void PosixConsole::write(std::string_view text, TextOrigin origin) {
  if (terminal_.outputKind() != OutputKind::kTerminal) {
    out_.write(text);
    return;
  }
  followResize();
  shownText_.clear();
  text_->append(text, origin, shownText_, cursor_);
  out_.write(shownText_);
}

bool PosixConsole::startScreenOperation() {
  out_.flush();
  followResize();
  return !dumb_ && terminal_.screenUsable();
}

// On a terminal that is standard output the sequence keeps its place among the
// text; the controlling terminal gets it at once.
void PosixConsole::emit(std::string_view sequence) {
  if (terminal_.outputKind() == OutputKind::kTerminal) {
    out_.write(sequence);
  } else {
    // A failure on the controlling terminal is no failure of standard
    // output and is passed over.
    writeAll(terminal_.screenFd(), sequence);
  }
}

void PosixConsole::showColors(Colors colors) {
  if (noColor_ || colors == shownColors_) return;
  const std::string sequence = colorSequence(colors);
  emit(sequence);
  shownColors_ = colors;
  noteScreenColors(colors == Colors{} ? std::string_view() : std::string_view(sequence));
}

void PosixConsole::clearScreen() {
  if (!startScreenOperation()) return;
  emit(kClearScreen);
  cursor_.moveTo(1, 1);
}

void PosixConsole::setColor(int foreground, int background) {
  colors_ = {foreground & 31, background & 7};
  if (startScreenOperation()) showColors(colors_);
}

void PosixConsole::moveCursor(int row, int column) {
  out_.flush();
  followResize();
  if (!terminal_.screenUsable()) return;
  row = std::clamp(row, 1, cursor_.rows());
  column = std::clamp(column, 1, cursor_.columns());
  if (!dumb_) {
    emit(cursorMove(row - cursor_.row(), column));
    cursor_.moveTo(row, column);
  } else if (row == cursor_.row() && column == 1) {
    // A carriage return is the one move a dumb terminal knows.
    emit("\r");
    cursor_.carriageReturn();
  }
}

ScreenCell PosixConsole::readCell(int, int) const { return {' ', attributeOf(colors_)}; }

int PosixConsole::screenRows() const {
  if (terminal_.outputKind() != OutputKind::kTerminal) return kDefaultRows;
  return orDefault(terminal_.rows(), kDefaultRows);
}

void PosixConsole::writeBlanks(int count, uint8_t attribute) {
  out_.flush();
  followResize();
  const int column = cursor_.column();
  if (!terminal_.screenUsable() || count <= 0 || column > cursor_.columns()) return;
  count = std::min(count, cursor_.columns() - column + 1);
  if (dumb_) {
    // Blanks up to the last column but one, so that no terminal wraps, then
    // back to where they began.
    if (column == 1) emit(std::string(std::min(count, cursor_.columns() - 1), ' ') + "\r");
    return;
  }
  const Colors shown = shownColors_;
  showColors(colorsOf(attribute));
  if (column + count - 1 == cursor_.columns()) {
    emit(kEraseToRowEnd);
  } else {
    emit(std::string(count, ' ') + cursorLeft(count));
  }
  showColors(shown);
}

void PosixConsole::writeScreenRow(std::string_view text, int row, int column) {
  if (!startScreenOperation()) return;
  if (row < 1 || row > cursor_.rows() || column < 1 || column > cursor_.columns()) return;
  const size_t room = static_cast<size_t>(cursor_.columns() - column + 1);
  std::string sequence(kSaveCursor);
  sequence += cursorPosition(row, column);
  text_->appendGlyphs(text.substr(0, std::min(text.size(), room)), sequence);
  sequence += kRestoreCursor;
  emit(sequence);
}

}  // namespace trawl
