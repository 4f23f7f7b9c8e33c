#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace trawl {

// The control sequences (ECMA-48, as xterm, tmux and the Linux console read
// them) with which TRAWL drives a terminal.
inline constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";
inline constexpr std::string_view kEraseToRowEnd = "\x1b[K";
inline constexpr std::string_view kSaveCursor =
    "\x1b"
    "7";
inline constexpr std::string_view kRestoreCursor =
    "\x1b"
    "8";
inline constexpr std::string_view kDefaultColors = "\x1b[0m";

// Selects a pair of palette colours. 7 on 0 is the terminal's own default
// colours; any other pair is set in full, black included, so that bright
// white on black stays legible on a light terminal.
std::string colorSequence(Colors colors);

// Moves the cursor by rows up (negative) or down, then to column (from 1) of
// that row. Relative, so it is right wherever the terminal's rows began.
std::string cursorMove(int rows, int column);

// Moves the cursor to an absolute cell.
std::string cursorPosition(int row, int column);

// Moves the cursor columns to the left.
std::string cursorLeft(int columns);

}  // namespace trawl
