#pragma once

#include "search/line_ranges.h"
#include "search/search_item.h"

namespace trawl {

// What a run looks for, as the switch pass makes it: the compiled expression
// and the line ranges of /LINES.
struct Query {
  SearchItems searchItems;
  LineRanges lineRanges;
};

}  // namespace trawl
