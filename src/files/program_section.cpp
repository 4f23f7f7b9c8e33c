#include "files/program_section.h"

#include <algorithm>

#include "core/blanks.h"
#include "core/upper_case.h"

namespace trawl {

std::vector<std::string_view> programSectionLines(const std::vector<std::string>& lines) {
  std::vector<std::string_view> section;
  bool inSection = true;
  for (const std::string& raw : lines) {
    const std::string_view line = trimBlanks(raw);
    if (line.empty() || line[0] == ';' || line[0] == '\'' || line[0] == ':') continue;
    if (line[0] == '[') {
      inSection = upperCase(line) == "[TRAWL]";
      continue;
    }
    if (!inSection) continue;
    const size_t comment = std::min(line.find("  ;"), line.find(" /*"));
    section.push_back(trimTrailingBlanks(line.substr(0, comment)));
  }
  return section;
}

}  // namespace trawl
