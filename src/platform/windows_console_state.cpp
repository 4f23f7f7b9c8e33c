#include "platform/windows_console_state.h"

#include <windows.h>

#include <atomic>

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
}

void endProcess(int status) {
  restoreConsole();
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace trawl
