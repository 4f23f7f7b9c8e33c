#pragma once

#include <string>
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
// one character.
FilterLines parseFilterLines(const std::vector<std::string>& lines);

// Loads filterTable from the named filter file, writing the time of day, the
// name and the lookup count. When the file cannot be found or a lookup line
// is wrong, returns the message that the run is abandoned for (the last error
// line, after writing the others); nothing on success.
std::string loadFilterFile(Run& run, const std::string& name);

}  // namespace trawl
