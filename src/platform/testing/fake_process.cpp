#include "platform/testing/fake_process.h"

#include "platform/posix_process.h"
#include "search/upper_case.h"

namespace trawl {

FakeProcess::FakeProcess(const std::vector<std::string>& arguments)
    : rawTail(commandTailFromArguments(arguments)) {}

std::string FakeProcess::systemCommandTail() const {
  const size_t start = rawTail.find_first_not_of(' ');
  return upperCase(start == std::string::npos ? std::string() : rawTail.substr(start));
}

std::string FakeProcess::environmentVariable(std::string_view name) const {
  const auto found = environment.find(name);
  return found == environment.end() ? std::string() : found->second;
}

}  // namespace trawl
