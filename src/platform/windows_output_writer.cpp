#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "core/run_end.h"
#include "platform/output_writer.h"
#include "platform/windows_console_state.h"

namespace trawl {

void OutputWriter::flush() {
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
    buffer_.clear();
    const std::string message =
        "trawl: cannot write to standard output: error " + std::to_string(error) + "\r\n";
    DWORD ignored = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), message.data(), static_cast<DWORD>(message.size()),
              &ignored, nullptr);
    throw RunEnded{255};
  }
  buffer_.clear();
}

}  // namespace trawl
