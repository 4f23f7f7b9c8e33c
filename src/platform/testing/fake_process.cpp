/*
 * Answers from fields a test can set; the raw command tail is built once from the arguments, and
 * the system's form is derived from it anew at each call.
 */
#include "platform/testing/fake_process.h"

#include "platform/posix_process.h"

namespace trawl {

FakeProcess::FakeProcess(const std::vector<std::string>& arguments)
    : rawTail(commandTailFromArguments(arguments)) {}

std::string FakeProcess::systemCommandTail() const { return systemCopyOf(rawTail); }

std::string FakeProcess::environmentVariable(std::string_view name) const {
  const auto found = environment.find(name);
  // A variable that is not set reads the same as one set to nothing.
  return found == environment.end() ? std::string() : found->second;
}

std::string FakeProcess::drivePathOfHostPath(const std::string& hostPath) const {
  const auto found = drivePaths.find(hostPath);
  return found == drivePaths.end() ? std::string() : found->second;
}

}  // namespace trawl
