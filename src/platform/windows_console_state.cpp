#include "platform/windows_console_state.h"

#include <windows.h>

#include <atomic>
#include <string>

#include "platform/unwritten_output.h"

namespace trawl {
namespace {

struct ConsoleState {
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  DWORD savedInputMode = 0;
  bool inputModeSaved = false;
  WORD savedAttribute = 0x07;
  bool attributeSaved = false;
  std::atomic<bool> adopted{false};
};

ConsoleState state;

// Runs on a thread of its own. What was found and not yet written is
// written first; while the writer changes those bytes, it ends the process
// itself as soon as they are in order again.
BOOL WINAPI onControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (unwrittenOutput.fd >= 0) {
    if (unwrittenOutput.held) {
      unwrittenOutput.interruptWaits = 1;
      return TRUE;
    }
    writeUnwrittenOutput();
  }
  endProcess(130);
}

// Blanks after the cursor may keep the colours of a prompt that was written
// or cleared there; the shell writes its next text into them. They get the
// colours the console had when TRAWL started, which also leaves a terminal
// that shows the console (Wine's) in its own colours.
void resetBlanksAfterCursor() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (state.output == nullptr || !GetConsoleScreenBufferInfo(state.output, &info)) return;
  const int count = info.srWindow.Right + 1 - info.dwCursorPosition.X;
  if (count <= 0) return;
  std::wstring characters(static_cast<size_t>(count), L'\0');
  DWORD done = 0;
  if (!ReadConsoleOutputCharacterW(state.output, characters.data(), static_cast<DWORD>(count),
                                   info.dwCursorPosition, &done) ||
      characters.find_first_not_of(L' ', 0) < done) {
    return;
  }
  FillConsoleOutputAttribute(state.output, info.wAttributes, done, info.dwCursorPosition, &done);
}

}  // namespace

void adoptConsole(void* input, void* output) {
  if (state.adopted.exchange(true)) return;
  state.input = input;
  state.output = output;
  DWORD mode = 0;
  if (state.input != nullptr && GetConsoleMode(state.input, &mode)) {
    state.savedInputMode = mode;
    state.inputModeSaved = true;
    // Keys one by one without echo; Ctrl-C stays a signal.
    SetConsoleMode(state.input, ENABLE_PROCESSED_INPUT | ENABLE_EXTENDED_FLAGS);
  }
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (state.output != nullptr && GetConsoleScreenBufferInfo(state.output, &info)) {
    state.savedAttribute = info.wAttributes;
    state.attributeSaved = true;
  }
  SetConsoleCtrlHandler(onControl, TRUE);
}

void restoreConsole() {
  if (!state.adopted) return;
  if (state.inputModeSaved) SetConsoleMode(state.input, state.savedInputMode);
  if (state.attributeSaved) SetConsoleTextAttribute(state.output, state.savedAttribute);
  resetBlanksAfterCursor();
}

void endProcess(int status) {
  restoreConsole();
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace trawl
