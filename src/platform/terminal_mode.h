#pragma once

#include <string_view>

namespace trawl {

// The terminal's keyboard mode and colours while TRAWL runs, and their
// restoration on every way the process ends: the normal end, a signal that
// ends it (Ctrl-C, a closed pipe, a fatal fault), and a stop (Ctrl-Z), after
// which the mode is set again when the process is continued in the
// foreground. The state is process-wide, since the signal handlers must reach
// it; a process has at most one terminal. adoptTerminal is called also when
// there is none, so that Ctrl-C writes what was found before the end.

// Takes charge of the terminal: keys come from keyboardFd (-1: none), screen
// sequences go to screenFd. Installs the signal handlers, ignores SIGTTIN and
// SIGTTOU, and sets the key mode when TRAWL is in the foreground.
void adoptTerminal(int keyboardFd, int screenFd);

// Whether TRAWL runs in the foreground process group of the terminal.
bool terminalInForeground();

// Sets non-canonical mode without echo when TRAWL is in the foreground and the
// mode is not set yet; answers whether keys can be read now.
bool enterKeyMode();

// Records the colour sequence now in effect on the screen; empty when the
// terminal shows its own colours.
void noteScreenColors(std::string_view sequence);

// Puts the mode and the colours back and lets go of the terminal.
void releaseTerminal();

// Whether the terminal's window changed size since the last call.
bool takeResizeNotice();

// Puts the terminal back and ends the process by the signal's default action.
[[noreturn]] void endBySignal(int signalNumber);

// How many times the process was continued in the terminal's foreground
// after a stop; a prompt on the screen is then written again.
int foregroundResumeCount();

}  // namespace trawl
