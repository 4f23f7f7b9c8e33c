#pragma once

#include <string>

#include "platform/process.h"

namespace trawl {

class WindowsFileSystem;

// The process on Windows: the command tail is the text after the program name
// in the process's own command line, as typed; the environment is the
// process's, except PATH, which is shown in DOS form; there is no Windows host
// as the DOS program knew it, and the system is DOS 7.10. The program's path
// is in DOS form too.
class WindowsProcess : public Process {
 public:
  explicit WindowsProcess(WindowsFileSystem& fileSystem);

  std::string rawCommandTail() const override { return rawTail_; }
  std::string systemCommandTail() const override;
  std::string environmentVariable(std::string_view name) const override;
  Version dosVersion() const override { return {7, 10}; }
  Version windowsVersion() const override { return {0, 0}; }
  std::string programPath() const override;
  // Those of the process's affinity mask, else those the system reports.
  unsigned processorCount() const override;
  void setExitStatus(int status) override { exitStatus_ = status; }
  int exitStatus() const override { return exitStatus_; }

 private:
  WindowsFileSystem& fileSystem_;
  std::string rawTail_;
  std::string executableHostPath_;
  int exitStatus_ = 0;
};

}  // namespace trawl
