// %NAME% expansion: the first line is the text, the others NAME=VALUE.
#include <map>

#include "cli/environment_expansion.h"
#include "core/upper_case.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trawl;
  fuzz::FuzzInput input(data, size);
  const std::string text(input.text());
  std::map<std::string, std::string, std::less<>> variables;
  for (const std::string& variable : input.texts()) {
    // A line without '=' leaves npos here, so the whole line becomes the name and the value is
    // empty. Only the first '=' splits: "A=B=C" sets A to "B=C".
    const size_t equals = variable.find('=');
    variables[upperCase(variable.substr(0, equals))] =
        equals == std::string::npos ? "" : variable.substr(equals + 1);
  }
  const std::string expanded =
      expandEnvironmentReferences(text, [&variables](std::string_view name) {
        // The keys were stored in upper case and this lookup is exact, so a name is found only
        // when it arrives in upper case.
        const auto found = variables.find(name);
        return found == variables.end() ? std::string() : found->second;
      });
  // A text already longer than 32767 bytes may keep its length but not grow.
  fuzz::require(expanded.size() <= std::max<size_t>(text.size(), 32767),
                "expansion stays within its bound");
  return 0;
}
