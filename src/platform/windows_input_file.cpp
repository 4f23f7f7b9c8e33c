/*
 * Opens a disk file by its host path and hands it out as an InputFile that owns the handle. Reads
 * go forward from the handle's own position. The first failed read is kept in error_, and from
 * then on read returns 0 without asking the system again, while readError gives the code.
 */
#include "platform/windows_input_file.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/windows_text.h"

namespace trawl {
namespace {

class WindowsInputFile : public InputFile {
 public:
  WindowsInputFile(HANDLE handle, uint64_t length) : handle_(handle), length_(length) {}
  ~WindowsInputFile() override { CloseHandle(handle_); }
  WindowsInputFile(const WindowsInputFile&) = delete;
  WindowsInputFile& operator=(const WindowsInputFile&) = delete;

  size_t read(std::span<char> buffer) override {
    size_t done = 0;
    while (done < buffer.size() && error_ == 0) {
      // ReadFile counts in 32 bits, so a large buffer is filled in steps: 2.5 GiB takes requests
      // of 1, 1 and 0.5 GiB when each is met in full.
      const DWORD wanted = static_cast<DWORD>(std::min<size_t>(buffer.size() - done, 1u << 30));
      DWORD got = 0;
      if (!ReadFile(handle_, buffer.data() + done, wanted, &got, nullptr)) {
        error_ = GetLastError();
        break;
      }
      // A successful read of no bytes is the end of the file, so a short count with an empty
      // readError means the end.
      if (got == 0) break;
      done += got;
    }
    return done;
  }
  uint64_t length() const override { return length_; }
  std::string readError() const override {
    return error_ == 0 ? "" : "error " + std::to_string(error_);
  }

 private:
  HANDLE handle_;
  uint64_t length_;
  DWORD error_ = 0;
};

}  // namespace

std::unique_ptr<InputFile> openWindowsFileForReading(const std::string& hostPath) {
  const HANDLE handle =
      CreateFileW(extendedPath(hostPath).c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER size;
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
    // No object owns the handle yet, so it is closed here.
    CloseHandle(handle);
    return nullptr;
  }
  return std::make_unique<WindowsInputFile>(handle, static_cast<uint64_t>(size.QuadPart));
}

}  // namespace trawl
