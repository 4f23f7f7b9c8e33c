#pragma once

#include <optional>
#include <string_view>

namespace trawl {

// The lines of a settings file (an initialization or a filter file) that
// belong to this program: those before the first section header and those
// after a "[TRAWL]" header, trimmed of blanks, without empty lines, comment
// lines (beginning with ';', '\'' or ':') and section headers, each cut
// before a "  ;" or " /*" comment. Takes the file's lines one at a time, so
// that a file is never held whole.
class ProgramSection {
 public:
  // The line as the program uses it, pointing into rawLine; nothing when it
  // is not one of the program's lines.
  std::optional<std::string_view> take(std::string_view rawLine);

 private:
  bool inSection_ = true;
};

}  // namespace trawl
