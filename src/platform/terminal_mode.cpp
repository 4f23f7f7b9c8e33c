#include "platform/terminal_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/ansi_sequences.h"
#include "platform/unwritten_output.h"
#include "platform/write_all.h"

namespace trawl {
namespace {

// Signals whose default action ends the process; the terminal is put back
// before each of them takes its course.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGABRT, SIGSEGV, SIGBUS,    SIGFPE,
                                  SIGILL,  SIGSYS,  SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

struct TerminalState {
  int keyboardFd = -1;
  int screenFd = -1;
  termios saved{};
  termios keys{};
  volatile sig_atomic_t adopted = 0;
  volatile sig_atomic_t keyModeActive = 0;
  // The colour sequence in effect, and whether the screen shows it now.
  char colors[32] = {};
  volatile sig_atomic_t colorsLength = 0;
  volatile sig_atomic_t colorsShown = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t resumes = 0;
  struct sigaction previous[NSIG] = {};
};

TerminalState state;

// Everything below that a signal handler calls is async-signal-safe.

int foregroundTestFd() { return state.keyboardFd >= 0 ? state.keyboardFd : state.screenFd; }

bool inForeground() {
  const int fd = foregroundTestFd();
  return fd >= 0 && tcgetpgrp(fd) == getpgrp();
}

bool setKeyModeNow() {
  if (state.keyboardFd < 0) return false;
  if (state.keyModeActive) return tcsetattr(state.keyboardFd, TCSANOW, &state.keys) == 0;
  termios current;
  if (tcgetattr(state.keyboardFd, &current) != 0) return false;
  termios keys = current;
  // Ctrl-C and Ctrl-Z keep their signals; Ctrl-V and Ctrl-O become keys, and
  // so do Ctrl-S and Ctrl-Q, which would otherwise stop the output.
  keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  keys.c_iflag &= ~static_cast<tcflag_t>(IXON);
  keys.c_cc[VMIN] = 0;
  keys.c_cc[VTIME] = 0;
  if (tcsetattr(state.keyboardFd, TCSANOW, &keys) != 0) return false;
  state.saved = current;
  state.keys = keys;
  state.keyModeActive = 1;
  return true;
}

void showColorsNow() {
  if (state.colorsLength == 0 || state.colorsShown || state.screenFd < 0) return;
  writeAll(state.screenFd, std::string_view(state.colors, static_cast<size_t>(state.colorsLength)));
  state.colorsShown = 1;
}

// The mode goes back only while TRAWL has the terminal: in the background the
// shell owns it.
void restoreNow() {
  if (state.keyModeActive && inForeground()) {
    tcsetattr(state.keyboardFd, TCSANOW, &state.saved);
  }
  state.keyModeActive = 0;
  if (state.colorsShown) {
    writeAll(state.screenFd, kDefaultColors);
    state.colorsShown = 0;
  }
}

void onEndingSignal(int signalNumber) {
  const int savedErrno = errno;
  if (signalNumber == SIGINT && unwrittenOutput.fd >= 0) {
    if (unwrittenOutput.held) {
      unwrittenOutput.interruptWaits = 1;
      errno = savedErrno;
      return;
    }
    writeAll(unwrittenOutput.fd, std::string_view(unwrittenOutput.data, unwrittenOutput.size));
  }
  restoreNow();
  // The signal is blocked while this handler runs; it takes its earlier
  // course as soon as the handler returns.
  sigaction(signalNumber, &state.previous[signalNumber], nullptr);
  raise(signalNumber);
  errno = savedErrno;
}

void onContinue(int);

void onStop(int) {
  const int savedErrno = errno;
  restoreNow();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours;
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(SIGTSTP);
  // Continued: SIGCONT has set the mode again if TRAWL is in the foreground.
  sigaction(SIGTSTP, &ours, nullptr);
  errno = savedErrno;
}

void onContinue(int) {
  const int savedErrno = errno;
  if (state.adopted && inForeground()) {
    setKeyModeNow();
    showColorsNow();
    state.resumes = state.resumes + 1;
  }
  errno = savedErrno;
}

void onResize(int) { state.resized = 1; }

void install(int signalNumber, void (*handler)(int), int flags, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, previous);
}

bool isIgnored(int signalNumber) {
  struct sigaction current {};
  sigaction(signalNumber, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signalNumber : kEndingSignals) sigaddset(&set, signalNumber);
  sigaddset(&set, SIGTSTP);
  sigaddset(&set, SIGCONT);
  return set;
}

// Keeps the handlers out while the state changes.
class SignalsHeld {
 public:
  SignalsHeld() {
    const sigset_t set = handledSignals();
    sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

void adoptTerminal(int keyboardFd, int screenFd) {
  if (state.adopted) return;
  {
    SignalsHeld held;
    state.keyboardFd = keyboardFd;
    state.screenFd = screenFd;
    state.adopted = 1;
    // Ignored at the start (a background job of a script), they stay ignored.
    for (const int signalNumber : kEndingSignals) {
      if (!isIgnored(signalNumber)) {
        install(signalNumber, onEndingSignal, 0, &state.previous[signalNumber]);
      }
    }
    if (!isIgnored(SIGTSTP)) install(SIGTSTP, onStop, SA_RESTART, nullptr);
    install(SIGCONT, onContinue, SA_RESTART, nullptr);
    install(SIGWINCH, onResize, SA_RESTART, nullptr);
    // A background job that touched the terminal would be stopped; TRAWL tests
    // for the foreground itself instead.
    install(SIGTTIN, SIG_IGN, 0, nullptr);
    install(SIGTTOU, SIG_IGN, 0, nullptr);
  }
  enterKeyMode();
}

bool terminalInForeground() { return state.adopted && inForeground(); }

bool enterKeyMode() {
  if (!state.adopted || state.keyboardFd < 0 || !inForeground()) return false;
  if (state.keyModeActive) return true;
  SignalsHeld held;
  return setKeyModeNow();
}

void noteScreenColors(std::string_view sequence) {
  SignalsHeld held;
  const size_t length = std::min(sequence.size(), sizeof state.colors);
  if (length > 0) std::memcpy(state.colors, sequence.data(), length);
  state.colorsLength = static_cast<sig_atomic_t>(length);
  state.colorsShown = length > 0;
}

void releaseTerminal() {
  if (!state.adopted) return;
  SignalsHeld held;
  restoreNow();
  state.colorsLength = 0;
  state.adopted = 0;
}

bool takeResizeNotice() {
  if (!state.resized) return false;
  state.resized = 0;
  return true;
}

void endBySignal(int signalNumber) {
  if (state.adopted) restoreNow();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signalNumber);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signalNumber);
  _exit(128 + signalNumber);
}

int foregroundResumeCount() { return state.resumes; }

UnwrittenOutput unwrittenOutput;

void endByWaitingInterrupt() {
  unwrittenOutput.held = 1;
  writeAll(unwrittenOutput.fd, std::string_view(unwrittenOutput.data, unwrittenOutput.size));
  endBySignal(SIGINT);
}

}  // namespace trawl
