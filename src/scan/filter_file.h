#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/output.h"
#include "core/usage_exit.h"
#include "files/program_section.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "scan/translate_bytes.h"

namespace trawl {

// What the lookup lines of a filter file make: the table and the number of
// lookups, or the error lines that stop the load.
struct FilterLines {
  TranslationTable table{};
  int lookups = 0;
  std::vector<std::string> errorLines;  // empty when the lines were good
};

// Reads the lookup lines "inchar = outstr" of the section "[TRAWL]" (and of
// the lines before any section header) into a table that starts as the
// identity. Both sides may be written with character codes and must each be
// one character. Takes the file's lines one at a time.
class FilterLineParser {
 public:
  FilterLineParser();
  // False, with the error lines in the result, when the line stops the load.
  bool add(std::string_view rawLine);
  const FilterLines& result() const { return result_; }

 private:
  ProgramSection section_;
  FilterLines result_;
};

// The lookup table of the named filter file, writing the time of day, the
// name and the lookup count. When the file cannot be found or a lookup line
// is wrong, the run ends on the usage screen with the last error line as its
// message, after the others are written.
TranslationTable loadFilterFile(FileSystem& fileSystem, const Clock& clock, Output& output,
                                UsageExit& usage, const std::string& name);

}  // namespace trawl
