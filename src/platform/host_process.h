#pragma once

#include <string>
#include <utility>

#include "platform/command_tail.h"
#include "platform/process.h"

namespace trawl {

// What the process shows alike on every host: the command tail it was given,
// DOS 7.10 with no Windows host as the DOS program knew it, and the exit
// status set last.
class HostProcess : public Process {
 public:
  std::string rawCommandTail() const override { return rawTail_; }
  std::string systemCommandTail() const override { return systemCopyOf(rawTail_); }
  Version dosVersion() const override { return {7, 10}; }
  Version windowsVersion() const override { return {0, 0}; }
  void setExitStatus(int status) override { exitStatus_ = status; }
  int exitStatus() const override { return exitStatus_; }

 protected:
  // executableHostPath is the host path of the running program; empty when
  // it is not known.
  HostProcess(std::string rawTail, std::string executableHostPath)
      : rawTail_(std::move(rawTail)), executableHostPath_(std::move(executableHostPath)) {}

  const std::string& executableHostPath() const { return executableHostPath_; }

 private:
  std::string rawTail_;
  std::string executableHostPath_;
  int exitStatus_ = 0;
};

}  // namespace trawl
