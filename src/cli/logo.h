#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/process.h"

namespace trawl {

// Loads the emblem into the display font and answers the characters that
// show it, when standard output is the console, colours are on (useColor),
// the display has a character generator and the system is DOS 3 or later;
// otherwise it answers an empty text. The emblem is the block with the given
// number of the logo blocks after the running program's load image. A program
// file that carries no block (the unit-test runner, a stripped build) takes it
// from the file logoFileName in its own directory. A missing, short or garbled
// block loads nothing.
std::string loadLogo(Console& console, const Process& process, bool useColor,
                     std::string_view logoFileName, int blockNumber);

// The same, with the program file given by its host path.
std::string loadLogoFromProgram(Console& console, const Process& process, bool useColor,
                                const std::string& programFile, std::string_view logoFileName,
                                int blockNumber);

// The host path of the running executable; empty when the host does not tell.
std::string runningProgramFile();

}  // namespace trawl
