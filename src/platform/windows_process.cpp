/*
 * Answers the questions about the host process from Win32 calls, converting between UTF-8 and
 * UTF-16 at each call. The command tail and the executable's path are fetched once, at
 * construction; environment variables are read anew at each request. PATH and the program's path
 * go through the file system object to get their DOS form, so that object must outlive this one.
 */
#include "platform/windows_process.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

#include "platform/command_tail.h"
#include "platform/windows_file_system.h"
#include "platform/windows_text.h"

namespace trawl {
namespace {

std::string hostVariable(std::string_view name) {
  const std::wstring wideName = wideOf(name);
  // With no buffer the call returns the size including the closing null, and 0 for an unset
  // variable. For the value "ABC" this gives 4, and the second call gives 3, without the null.
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (length == 0) return {};
  std::wstring value(length, L'\0');
  const DWORD written = GetEnvironmentVariableW(wideName.c_str(), value.data(), length);
  // A count that does not fit means the value grew between the two calls.
  if (written == 0 || written >= length) return {};
  value.resize(written);
  return utf8Of(value);
}

std::string executablePath() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD written = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (written == 0) return {};
    // A path that is cut fills the whole buffer, so only a smaller count proves it complete.
    // Otherwise the buffer doubles: 260, 520, 1040.
    if (written < path.size()) {
      path.resize(written);
      return utf8Of(path);
    }
    path.resize(path.size() * 2);
  }
}

// The PATH value in DOS form: each directory that exists by its DOS path,
// joined by ';'.
std::string dosSearchPath(std::string_view hostPath, WindowsFileSystem& fileSystem) {
  std::string joined;
  size_t start = 0;
  while (start < hostPath.size()) {
    // Without a further ';' find gives npos, and the minimum makes the end of the text the end of
    // the last entry.
    const size_t end = std::min(hostPath.find(';', start), hostPath.size());
    std::string directory(hostPath.substr(start, end - start));
    start = end + 1;
    directory.erase(std::remove(directory.begin(), directory.end(), '"'), directory.end());
    if (directory.empty()) continue;
    const DWORD attributes = GetFileAttributesW(wideOf(directory).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      continue;
    }
    const std::string dosPath = fileSystem.dosPathOf(directory);
    if (dosPath.empty()) continue;
    if (!joined.empty()) joined += ';';
    joined += dosPath;
  }
  return joined;
}

}  // namespace

WindowsProcess::WindowsProcess(WindowsFileSystem& fileSystem)
    : HostProcess(commandTailOf(utf8Of(GetCommandLineW())), executablePath()),
      fileSystem_(fileSystem) {}

std::string WindowsProcess::environmentVariable(std::string_view name) const {
  const std::string value = hostVariable(name);
  if (name == "PATH") return dosSearchPath(value, fileSystem_);
  return value;
}

std::string WindowsProcess::programPath() const {
  return executableHostPath().empty() ? std::string() : fileSystem_.dosPathOf(executableHostPath());
}

unsigned WindowsProcess::processorCount() const {
  DWORD_PTR processMask = 0;
  DWORD_PTR systemMask = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask) && processMask != 0) {
    // One bit stands for one processor: a mask of binary 1011 gives 3.
    return static_cast<unsigned>(std::popcount(static_cast<uint64_t>(processMask)));
  }
  // hardware_concurrency may return 0 when the number is not known; the result is at least 1.
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace trawl
