#pragma once

#include <cstdint>
#include <vector>

namespace trawl {

// A range of line numbers, line1 to line2 inclusive, line1 at least 1.
struct LineRange {
  int64_t line1 = 0;
  int64_t line2 = 0;
};

// The ranges of /LINES. Empty: every line is tested.
struct LineRanges {
  std::vector<LineRange> ranges;
  int64_t highestRangeLine = 0;

  bool contains(int64_t lineNumber) const {
    for (const LineRange& range : ranges) {
      if (range.line1 <= lineNumber && lineNumber <= range.line2) return true;
    }
    return false;
  }
};

}  // namespace trawl
