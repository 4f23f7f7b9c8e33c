#pragma once

#include <string_view>

namespace trawl {

// The 1-based position at which the last occurrence of `find` begins in
// `text`; 0 when there is none.
int RINSTR(std::string_view text, std::string_view find);

}  // namespace trawl
