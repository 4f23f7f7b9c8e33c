/*
 * Builds the POSIX platform services, bundles them into one Platform and hands it to runProgram,
 * whose result becomes the exit status. The drive map and the current directory come first,
 * because the file system is built from both and the process from the file system. A drive map
 * that cannot be parsed ends the program with 255 before any service exists.
 */
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "app/entry.h"
#include "platform/drives.h"
#include "platform/platform.h"
#include "platform/posix_clock.h"
#include "platform/posix_console.h"
#include "platform/posix_file_system.h"
#include "platform/posix_keyboard.h"
#include "platform/posix_process.h"
#include "platform/posix_terminal.h"

namespace {

int runOnThisHost(int argc, char** argv) {
  const char* drivesValue = std::getenv("TRAWL_DRIVES");
  const trawl::DriveMapResult drives = trawl::parseDriveMap(drivesValue ? drivesValue : "");
  if (!drives.drives) {
    std::fprintf(stderr, "%s\n", drives.error.c_str());
    return 255;
  }
  const std::string currentDirectory = trawl::realCurrentDirectory();
  trawl::PosixFileSystem fileSystem(*drives.drives, currentDirectory);
  trawl::PosixProcess process(argc, argv, fileSystem);
  // Console and keyboard work on this one terminal; declared before them, it is destroyed after
  // them.
  trawl::PosixTerminal terminal;
  trawl::PosixConsole console(terminal);
  // A negative index means that no drive holds the directory; this only warns, and the run goes
  // on.
  if (trawl::driveHolding(*drives.drives, currentDirectory) < 0) {
    console.writeErrorLine("trawl: the current directory " + currentDirectory +
                           " lies outside every drive: " + fileSystem.currentDrive() +
                           ":\\ is used instead");
  }
  trawl::PosixKeyboard keyboard(terminal);
  trawl::PosixClock clock;
  trawl::Platform platform{process, fileSystem, console, keyboard, clock};
  return trawl::runProgram(platform);
}

}  // namespace

// The run itself ends on an allocation failure with status 255; this covers
// setting up the platform before it.
int main(int argc, char** argv) {
  try {
    return runOnThisHost(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("trawl: out of memory\n", stderr);
    return 255;
  }
}
