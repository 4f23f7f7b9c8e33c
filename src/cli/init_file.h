#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/program_section.h"

namespace trawl {

// The switch lines of an initialization file that belong to this program,
// each followed by one blank: lines before the first section header and after
// a "[TRAWL]" header, that begin with "/", cut before a "  ;" or " /*"
// comment. Takes the file's lines one at a time and keeps only those.
class InitSwitchCollector {
 public:
  void add(std::string_view rawLine);
  const std::string& switches() const { return collected_; }

 private:
  ProgramSection section_;
  std::string collected_;
};

// Which initialization file the parameters ask for. Every "/I" in the
// upper-cased search text, up to the next blank and cut at "=", counts when it
// names a file (holds a dot) or is /INULL or /INUL:; the last one decides.
struct InitFileChoice {
  bool none = false;                // no initialization file is read
  std::optional<std::string> name;  // the named file, when one was named
};
InitFileChoice chooseInitFile(const std::string& upperSearchText);

// The TRAWL variable with every comma outside double quotes made "=".
std::string applyCommaRule(const std::string& value);

}  // namespace trawl
