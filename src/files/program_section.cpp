/*
 * Filters settings lines one by one, remembering between calls which kind of section header came
 * last, so lines must arrive in file order.
 */
#include "files/program_section.h"

#include <algorithm>

#include "core/blanks.h"
#include "core/upper_case.h"

namespace trawl {

std::optional<std::string_view> ProgramSection::take(std::string_view rawLine) {
  const std::string_view line = trimBlanks(rawLine);
  if (line.empty() || line[0] == ';' || line[0] == '\'' || line[0] == ':') return std::nullopt;
  if (line[0] == '[') {
    inSection_ = upperCase(line) == "[TRAWL]";
    return std::nullopt;
  }
  if (!inSection_) return std::nullopt;
  // npos is the largest size_t, so min picks the earlier marker, or keeps the whole line when
  // neither occurs.
  const size_t comment = std::min(line.find("  ;"), line.find(" /*"));
  return trimTrailingBlanks(line.substr(0, comment));
}

}  // namespace trawl
