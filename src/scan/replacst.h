#pragma once

#include <string>
#include <string_view>

namespace trawl {

// Replaces every occurrence of search in target by replacement, left to right
// and without overlap; the inserted text is never searched again. Nothing
// changes when search is empty or equals replacement.
void REPLACST(std::string& target, std::string_view search, std::string_view replacement);

}  // namespace trawl
