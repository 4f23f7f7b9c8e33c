/*
 * Expands percent references in one left-to-right scan, asking the lookup for each plausible name
 * and stopping at a lone percent sign or at a limit.
 */
#include "cli/environment_expansion.h"

#include "core/upper_case.h"
#include "scan/replacst.h"

namespace trawl {
namespace {

constexpr int kMaxReplacements = 100;
constexpr size_t kMaxLength = 32767;

bool isVariableName(std::string_view name) {
  return !name.empty() && name.find_first_of(" .\"/\\[]:|<>+=;,*?") == std::string_view::npos;
}

// The length of text once every occurrence of search is replaced.
size_t lengthAfterReplacing(const std::string& text, std::string_view search, size_t with) {
  size_t length = text.size();
  for (size_t at = text.find(search); at != std::string::npos;
       at = text.find(search, at + search.size())) {
    // With a value of 5 characters, "%A%-%A%" goes from 7 to 9 to 11.
    length = length - search.size() + with;
  }
  return length;
}

}  // namespace

std::string expandEnvironmentReferences(std::string text, const EnvironmentLookup& lookup) {
  int replacements = 0;
  size_t pos = text.find('%');
  while (pos != std::string::npos) {
    const size_t close = text.find('%', pos + 1);
    if (close == std::string::npos) break;
    const std::string name = text.substr(pos + 1, close - pos - 1);
    const std::string value = isVariableName(name) ? lookup(upperCase(name)) : std::string();
    if (value.empty()) {
      // The closing sign may open the next reference: in "%A B%PATH%" the name "A B" fails and the
      // scan goes on with %PATH%.
      pos = close;
      continue;
    }
    // Uses the name as typed, since the upper-cased one might not occur in the text.
    const std::string reference = "%" + name + "%";
    if (replacements == kMaxReplacements ||
        lengthAfterReplacing(text, reference, value.size()) > kMaxLength) {
      break;
    }
    ++replacements;
    REPLACST(text, reference, value);
    pos = text.find('%', pos);
  }
  return text;
}

}  // namespace trawl
