#pragma once

#include <string_view>

namespace trawl {

// Whether a directory entry's name matches a pattern, as the recursive
// search applies it: '*' matches the rest of its part, empty included; '?'
// matches one character that is there, but not a missing one; a pattern that
// begins with a dot matches any name part.
bool matchName83(std::string_view pattern, std::string_view name);

}  // namespace trawl
