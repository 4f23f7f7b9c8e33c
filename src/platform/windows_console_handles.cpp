/*
 * Finds out what standard output is, picks the screen and key input that go with it, and hands
 * both to adoptConsole. The destructor undoes this in reverse.
 */
#include "platform/windows_console_handles.h"

#include <windows.h>

#include "platform/windows_console_state.h"

namespace trawl {
namespace {

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

WindowsOutputKind kindOf(HANDLE output) {
  if (isConsole(output)) return WindowsOutputKind::kConsole;
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return WindowsOutputKind::kOther;
  switch (GetFileType(output)) {
    case FILE_TYPE_DISK:
    // The NUL device is of this type too; a console was already recognised above.
    case FILE_TYPE_CHAR:
      return WindowsOutputKind::kFile;
    case FILE_TYPE_PIPE:
      return WindowsOutputKind::kPipe;
    default:
      return WindowsOutputKind::kOther;
  }
}

HANDLE openConsole(const wchar_t* name) {
  const HANDLE handle =
      CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  if (!isConsole(handle)) {
    CloseHandle(handle);
    return nullptr;
  }
  return handle;
}

}  // namespace

WindowsConsoleHandles::WindowsConsoleHandles()
    : outputKind_(kindOf(GetStdHandle(STD_OUTPUT_HANDLE))),
      output_(GetStdHandle(STD_OUTPUT_HANDLE)) {
  if (outputKind_ == WindowsOutputKind::kConsole) {
    screen_ = output_;
  } else if (outputKind_ == WindowsOutputKind::kFile) {
    // Kept in openedScreen_ as well, because only a handle opened here is closed later; standard
    // output's is not owned.
    screen_ = openedScreen_ = openConsole(L"CONOUT$");
  }
  if (screen_ != nullptr) input_ = openConsole(L"CONIN$");
  // Called even when both are null, since it also installs the Ctrl-C handler.
  adoptConsole(input_, screen_);
}

WindowsConsoleHandles::~WindowsConsoleHandles() {
  // Must come before the handles are closed, as it still sets modes through them.
  restoreConsole();
  if (input_ != nullptr) CloseHandle(input_);
  if (openedScreen_ != nullptr) CloseHandle(openedScreen_);
}

}  // namespace trawl
