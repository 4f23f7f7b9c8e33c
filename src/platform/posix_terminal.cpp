/*
 * Picks the screen and keyboard descriptors once, from the kind of standard output, and hands them
 * to the process-wide terminal state, which sets the key mode and handles signals. Later queries
 * combine the fixed descriptors with a fresh test of the foreground or window size.
 */
#include "platform/posix_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/terminal_mode.h"

namespace trawl {
namespace {

// Device numbers are compared, so another node for the same device counts too.
bool isNullDevice(const struct stat& output) {
  struct stat null {};
  return S_ISCHR(output.st_mode) && ::stat("/dev/null", &null) == 0 &&
         output.st_rdev == null.st_rdev;
}

OutputKind kindOfStandardOutput() {
  if (::isatty(STDOUT_FILENO)) return OutputKind::kTerminal;
  struct stat output {};
  if (::fstat(STDOUT_FILENO, &output) != 0) return OutputKind::kOther;
  if (S_ISREG(output.st_mode) || isNullDevice(output)) return OutputKind::kFile;
  if (S_ISFIFO(output.st_mode) || S_ISSOCK(output.st_mode)) return OutputKind::kPipe;
  return OutputKind::kOther;
}

int openTerminal(const char* path) { return ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC); }

// A failed query gives a zeroed size, which rows and columns pass on as unknown.
struct winsize windowSize(int fd) {
  struct winsize size {};
  if (fd < 0 || ::ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
  return size;
}

}  // namespace

PosixTerminal::PosixTerminal() : outputKind_(kindOfStandardOutput()) {
  if (outputKind_ == OutputKind::kTerminal) {
    screenFd_ = STDOUT_FILENO;
    // Standard output opened for writing only: the keys come from its device
    // opened anew.
    if ((::fcntl(STDOUT_FILENO, F_GETFL) & O_ACCMODE) == O_RDWR) {
      keyboardFd_ = STDOUT_FILENO;
    } else if (const char* name = ::ttyname(STDOUT_FILENO)) {
      openedFd_ = keyboardFd_ = openTerminal(name);
    }
  } else if (outputKind_ == OutputKind::kFile) {
    // One descriptor serves both uses and is closed once, through openedFd_; when the open fails
    // all three are -1.
    openedFd_ = screenFd_ = keyboardFd_ = openTerminal("/dev/tty");
  }
  // Runs even when both descriptors are -1, so the signal handlers are installed without a
  // terminal too.
  adoptTerminal(keyboardFd_, screenFd_);
}

PosixTerminal::~PosixTerminal() {
  // Restoring the mode and colours uses these descriptors, so it comes before the close.
  release();
  if (openedFd_ >= 0) ::close(openedFd_);
}

bool PosixTerminal::screenUsable() const {
  if (screenFd_ < 0) return false;
  return outputKind_ == OutputKind::kTerminal || terminalInForeground();
}

bool PosixTerminal::keysUsable() const { return keyboardFd_ >= 0 && enterKeyMode(); }

int PosixTerminal::rows() const { return windowSize(screenFd_).ws_row; }

int PosixTerminal::columns() const { return windowSize(screenFd_).ws_col; }

void PosixTerminal::release() { releaseTerminal(); }

}  // namespace trawl
