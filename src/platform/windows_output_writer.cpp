#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "core/run_end.h"
#include "platform/output_writer.h"
#include "platform/windows_console_state.h"

namespace trawl {

UnwrittenOutput unwrittenOutput;

void endByWaitingInterrupt() {
  unwrittenOutput.held = 1;
  writeUnwrittenOutput();
  endProcess(130);
}

void writeUnwrittenOutput() {
  if (unwrittenOutput.fd < 0) return;
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(unwrittenOutput.fd));
  const char* data = unwrittenOutput.data;
  size_t left = unwrittenOutput.size;
  while (left > 0) {
    DWORD written = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(left, 1u << 30));
    if (!WriteFile(handle, data, wanted, &written, nullptr) || written == 0) return;
    data += written;
    left -= written;
  }
}

void OutputWriter::flush() {
  if (keptOnInterrupt_) holdInterrupt();
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
  size_t done = 0;
  while (done < buffer_.size()) {
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(buffer_.size() - done, 1u << 30));
    DWORD written = 0;
    if (WriteFile(handle, buffer_.data() + done, wanted, &written, nullptr) && written > 0) {
      done += written;
      continue;
    }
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
