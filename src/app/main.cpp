#include <cstdio>
#include <cstdlib>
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

int main(int argc, char** argv) {
  const char* drivesValue = std::getenv("TRAWL_DRIVES");
  const trawl::DriveMapResult drives = trawl::parseDriveMap(drivesValue ? drivesValue : "");
  if (!drives.drives) {
    std::fprintf(stderr, "%s\n", drives.error.c_str());
    return 255;
  }
  const std::string currentDirectory = trawl::realCurrentDirectory();
  trawl::PosixFileSystem fileSystem(*drives.drives, currentDirectory);
  trawl::PosixProcess process(argc, argv, fileSystem);
  trawl::PosixTerminal terminal;
  trawl::PosixConsole console(terminal);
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
