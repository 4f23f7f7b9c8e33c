// Starts a Windows program with a command line given as it is, for tests:
// Wine, like a shell, rebuilds a command line from an argument list with its
// own quoting, and a test of the command tail needs the exact text.
//
//   TRAWL_COMMAND_LINE='trawl.exe /N x' trawl_launch PROGRAM
//
// runs PROGRAM with that command line, its standard handles and directory
// those of the launcher, and ends with its exit status. Without
// TRAWL_COMMAND_LINE it waits until it is ended, which keeps Wine's services
// running between test runs.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  wchar_t buffer[32768];
  const DWORD length = GetEnvironmentVariableW(L"TRAWL_COMMAND_LINE", buffer, 32768);
  if (length == 0 || length >= 32768 || argc < 2) {
    Sleep(INFINITE);
    return 0;
  }
  std::wstring commandLine(buffer, length);
  SetEnvironmentVariableW(L"TRAWL_COMMAND_LINE", nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return 127;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
