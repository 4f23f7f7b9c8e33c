#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace trawl {

// Loads the emblem into the display font and answers the characters that
// show it, when standard output is the console, colours are on (useColor),
// the display has a character generator and the system is DOS 3 or later;
// otherwise it answers an empty text. The emblem is the block with the given
// number of the logo blocks after the load image of the running program
// file (the process's program path). A program file that carries no block
// (the unit-test runner, a stripped build) takes it from the file
// logoFileName in its own directory. A missing, short or garbled block loads
// nothing. Both files are read through the file system by their DOS names.
std::string loadLogo(Console& console, const Process& process, FileSystem& fileSystem,
                     bool useColor, std::string_view logoFileName, int blockNumber);

}  // namespace trawl
