/*
 * Sets up the Windows platform services and runs the program on them, returning its status.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "app/entry.h"
#include "platform/platform.h"
#include "platform/windows_clock.h"
#include "platform/windows_console.h"
#include "platform/windows_console_handles.h"
#include "platform/windows_file_system.h"
#include "platform/windows_keyboard.h"
#include "platform/windows_process.h"

int main() {
  // TRAWL writes its own line ends; the C runtime adds nothing to them.
  _setmode(_fileno(stdout), _O_BINARY);
  trawl::WindowsFileSystem fileSystem;
  trawl::WindowsProcess process(fileSystem);
  // Console and keyboard are both built on these handles; locals are destroyed in reverse order,
  // so the handles go last of the three.
  trawl::WindowsConsoleHandles handles;
  trawl::WindowsConsole console(handles);
  trawl::WindowsKeyboard keyboard(handles);
  trawl::WindowsClock clock;
  trawl::Platform platform{process, fileSystem, console, keyboard, clock};
  return trawl::runProgram(platform);
}
