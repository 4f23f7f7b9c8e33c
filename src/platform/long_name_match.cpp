/*
 * Matches names against wildcard patterns by walking both strings with two indices; on a mismatch
 * it goes back to the last star, which then takes one more character. A failed match is tried
 * again without a closing ".*".
 */
#include "platform/long_name_match.h"

#include "core/upper_case.h"

namespace trawl {
namespace {

bool sameLetter(char a, char b) {
  return upperCaseByte(static_cast<unsigned char>(a)) ==
         upperCaseByte(static_cast<unsigned char>(b));
}

// Matching with one backtracking point, the last '*' met: linear in
// practice and never exponential.
bool globMatches(std::string_view pattern, std::string_view name) {
  size_t p = 0;
  size_t n = 0;
  size_t starAt = std::string_view::npos;
  size_t resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || sameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      // For "*ab" and "aab", the b fails against the second a, so the match resumes at n = 1 with
      // the pattern's a and succeeds.
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool matchLongName(std::string_view pattern, std::string_view name) {
  if (globMatches(pattern, name)) return true;
  return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
         globMatches(pattern.substr(0, pattern.size() - 2), name);
}

bool holdsWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace trawl
