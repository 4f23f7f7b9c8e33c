#pragma once

#include <string_view>

namespace trawl {

// Whether a name matches a pattern by the long-name rules: letters compared
// upper-cased by the system's rule, '*' any run of characters (dots
// included, empty too), '?' exactly one character; a pattern that ends in
// ".*" also matches what it matches without them, so "*.*" matches every
// name and "jquery.*" also "jquery".
bool matchLongName(std::string_view pattern, std::string_view name);

// Whether a name or path holds a wildcard character, * or ?.
bool holdsWildcard(std::string_view text);

}  // namespace trawl
