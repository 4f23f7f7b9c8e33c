#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/process.h"

namespace trawl {

// A process with a given command line and environment.
class FakeProcess : public Process {
 public:
  // The arguments as a shell would hand them over.
  explicit FakeProcess(const std::vector<std::string>& arguments = {});

  std::string rawCommandTail() const override { return rawTail; }
  std::string systemCommandTail() const override;
  std::string environmentVariable(std::string_view name) const override;
  Version dosVersion() const override { return {7, 10}; }
  Version windowsVersion() const override { return windows; }
  std::string programPath() const override { return program; }
  unsigned processorCount() const override { return processors; }
  std::string drivePathOfHostPath(const std::string& hostPath) const override;
  void setExitStatus(int status) override { exitStatusValue = status; }
  int exitStatus() const override { return exitStatusValue; }

  std::string rawTail;
  std::map<std::string, std::string, std::less<>> environment;
  Version windows;
  std::string program;
  unsigned processors = 4;
  // The drive form of each host path that exists.
  std::map<std::string, std::string, std::less<>> drivePaths;
  int exitStatusValue = 0;
};

}  // namespace trawl
