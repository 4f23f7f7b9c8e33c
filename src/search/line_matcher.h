#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/needle_searcher.h"
#include "search/search_item.h"

namespace trawl {

// Runs the compiled expression over one line: every record in order, the
// string tests on the line (read upper-cased under /I), then the inversion
// of /V.
class LineMatcher {
 public:
  LineMatcher(const SearchItems& items, bool ignoreCase, bool invert);

  bool isHit(std::string_view line);

 private:
  bool stringTest(const SearchItem& item, const NeedleSearcher& searcher,
                  std::string_view line) const;
  bool equalsNeedle(std::string_view slice, std::string_view needle) const;

  const SearchItems& items_;
  bool ignoreCase_;
  bool invert_;
  // One searcher per record; records that are not string tests get an
  // empty one.
  std::vector<NeedleSearcher> searchers_;
  std::vector<char> results_;  // per record, 1-based
};

}  // namespace trawl
