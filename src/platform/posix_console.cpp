#include "platform/posix_console.h"

#include <unistd.h>

namespace trawl {

PosixConsole::PosixConsole() : out_(STDOUT_FILENO), redirected_(!::isatty(STDOUT_FILENO)) {}

void PosixConsole::write(std::string_view text, TextOrigin) { out_.write(text); }

// The terminal operations come with the terminal console; until then a
// screen operation only flushes what was written before it.
void PosixConsole::clearScreen() { out_.flush(); }
void PosixConsole::setColor(int, int) { out_.flush(); }
void PosixConsole::moveCursor(int, int) { out_.flush(); }
ScreenCell PosixConsole::readCell(int, int) const { return {}; }
void PosixConsole::writeScreenRow(std::string_view, int, int) { out_.flush(); }

}  // namespace trawl
