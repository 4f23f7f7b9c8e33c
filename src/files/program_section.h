#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trawl {

// The lines of a settings file (an initialization or a filter file) that
// belong to this program: those before the first section header and those
// after a "[TRAWL]" header, trimmed of blanks, without empty lines, comment
// lines (beginning with ';', '\'' or ':') and section headers, each cut
// before a "  ;" or " /*" comment. The views point into lines.
std::vector<std::string_view> programSectionLines(const std::vector<std::string>& lines);

}  // namespace trawl
