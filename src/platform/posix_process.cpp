#include "platform/posix_process.h"

#include <cstdlib>

#include "search/upper_case.h"

namespace trawl {

std::string commandTailFromArguments(const std::vector<std::string>& arguments) {
  std::string tail;
  for (const std::string& argument : arguments) {
    tail += ' ';
    if (argument.empty() || argument.find(' ') != std::string::npos) {
      const char quote = argument.find('"') != std::string::npos ? '\'' : '"';
      tail += quote;
      tail += argument;
      tail += quote;
    } else {
      tail += argument;
    }
  }
  return tail;
}

PosixProcess::PosixProcess(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  rawTail_ = commandTailFromArguments(arguments);
}

std::string PosixProcess::systemCommandTail() const {
  const size_t start = rawTail_.find_first_not_of(' ');
  return upperCase(start == std::string::npos ? std::string() : rawTail_.substr(start));
}

std::string PosixProcess::environmentVariable(std::string_view name) const {
  const char* value = std::getenv(std::string(name).c_str());
  return value ? std::string(value) : std::string();
}

}  // namespace trawl
