#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "core/run_end.h"
#include "platform/output_writer.h"
#include "platform/windows_console_state.h"

namespace trawl {
namespace {

// Writes every byte to the handle; false at the first failed write, with the
// system's error code still to be asked for.
bool writeAllTo(HANDLE handle, const char* data, size_t size) {
  while (size > 0) {
    DWORD written = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
    if (!WriteFile(handle, data, wanted, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

}  // namespace

UnwrittenOutput unwrittenOutput;

void endByWaitingInterrupt() {
  unwrittenOutput.held = 1;
  writeUnwrittenOutput();
  endProcess(130);
}

void writeUnwrittenOutput() {
  if (unwrittenOutput.fd < 0) return;
  writeAllTo(reinterpret_cast<HANDLE>(_get_osfhandle(unwrittenOutput.fd)), unwrittenOutput.data,
             unwrittenOutput.size);
}

void OutputWriter::flush() {
  if (keptOnInterrupt_) holdInterrupt();
  if (!writeAllTo(reinterpret_cast<HANDLE>(_get_osfhandle(fd_)), buffer_.data(), buffer_.size())) {
    const DWORD error = GetLastError();
    // The reader of the pipe has gone: the run ends silently, with the
    // status a shell gives a program ended that way elsewhere.
    if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED) {
      endProcess(141);
    }
    clearBuffer();
    const std::string message =
        "trawl: cannot write to standard output: error " + std::to_string(error) + "\r\n";
    DWORD ignored = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), message.data(), static_cast<DWORD>(message.size()),
              &ignored, nullptr);
    endRun(255);
  }
  clearBuffer();
}

}  // namespace trawl
