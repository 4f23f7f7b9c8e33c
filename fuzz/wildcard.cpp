// 8.3 wildcard matching, by the recursive search's rules and by the
// directory search's: the first line is the pattern, the second the name.
#include "files/match_name83.h"
#include "fuzz_input.h"
#include "platform/dos_wildcard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trawl;
  fuzz::FuzzInput input(data, size);
  const std::string_view pattern = input.text();
  const std::string_view name = input.text();
  matchName83(pattern, name);
  const NameForm form = patternForm(pattern);
  formMatches(form, nameForm(name));
  if (!hasWildcard(form)) nameOfForm(form);
  maskAdmits(input.byte(), input.byte());

  fuzz::require(matchName83("*.*", name), "*.* matches every name");
  fuzz::require(formMatches(patternForm("*.*"), nameForm(name)), "*.* finds every entry");
  if (name.find_first_of("*?") == std::string_view::npos) {
    fuzz::require(matchName83(name, name), "a name without wildcards matches itself");
  }
  return 0;
}
