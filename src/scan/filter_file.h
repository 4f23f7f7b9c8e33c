#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"

namespace trawl {

// What the lookup lines of a filter file make: the table and the number of
// lookups, or the error lines that stop the load.
struct FilterLines {
  FilterTable table{};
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
  FilterLines result_;
  bool inSection_ = true;
};
FilterLines parseFilterLines(const std::vector<std::string>& lines);

// Loads filterTable from the named filter file, writing the time of day, the
// name and the lookup count. False, after writing the error lines, when the
// file cannot be found or a lookup line is wrong.
bool loadFilterFile(Run& run, const std::string& name);

}  // namespace trawl
