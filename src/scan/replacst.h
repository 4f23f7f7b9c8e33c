#pragma once

#include <string>
#include <string_view>

namespace trawl {

// What REPLACST did: changed is true when at least one replacement was made;
// emptySearch when the search string was empty (nothing is done then).
struct ReplaceResult {
  bool changed = false;
  bool emptySearch = false;
};

// Replaces every occurrence of search in target by replacement, left to right
// and without overlap; the inserted text is never searched again. Nothing
// changes when search equals replacement.
ReplaceResult REPLACST(std::string& target, std::string_view search, std::string_view replacement);

}  // namespace trawl
