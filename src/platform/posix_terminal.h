#pragma once

namespace trawl {

// What standard output is, which decides the terminal that screen operations
// and the keyboard use.
enum class OutputKind {
  kTerminal,  // standard output is the console
  kFile,      // a file or /dev/null: the controlling terminal, in the foreground
  kPipe,      // a pipe or a socket: never a terminal
  kOther,     // anything else: no terminal
};

// The terminal of a run, chosen once at the start: standard output when it is
// a terminal; the controlling terminal when standard output is redirected to a
// file; none otherwise. Keys never come from standard input.
class PosixTerminal {
 public:
  PosixTerminal();
  ~PosixTerminal();
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  OutputKind outputKind() const { return outputKind_; }
  // The descriptor screen sequences go to; -1 when there is no terminal.
  int screenFd() const { return screenFd_; }
  int keyboardFd() const { return keyboardFd_; }

  // Whether screen sequences may be written now: always on a terminal that is
  // standard output (it receives TRAWL's text anyway), and on the controlling
  // terminal only while TRAWL is in its foreground.
  bool screenUsable() const;
  // Whether keys can be read now; sets the key mode when it is not set.
  bool keysUsable() const;

  // Rows and columns of the screen terminal; 0 when unknown.
  int rows() const;
  int columns() const;

  // Puts the mode and colours back; the terminal is not used afterwards.
  void release();

 private:
  OutputKind outputKind_;
  int screenFd_ = -1;
  int keyboardFd_ = -1;
  // A descriptor opened here, closed at the end.
  int openedFd_ = -1;
};

}  // namespace trawl
