#include "cli/parameter_string.h"

#include "app/run.h"
#include "search/upper_case.h"

namespace trawl {
namespace {

std::string trimBlanks(const std::string& text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

}  // namespace

std::string commandLine(const Process& process) {
  const std::string typed = process.rawCommandTail();
  const std::string copy = process.systemCommandTail();
  const size_t start = typed.find_first_not_of(' ');
  const std::string typedUpper = upperCase(start == std::string::npos ? "" : typed.substr(start));
  return trimBlanks(typedUpper == copy ? typed : copy);
}

std::string buildParameterString(Run& run) {
  // The initialization file, the TRAWL variable and %NAME% expansion come
  // with the configuration; the parameters are the command line alone.
  return commandLine(run.platform.process);
}

}  // namespace trawl
