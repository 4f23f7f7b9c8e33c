#pragma once

#include <optional>
#include <string>
#include <vector>

#include "search/search_item.h"

namespace trawl {

// The needles of which every line that satisfies the expression holds at
// least one, so that only lines holding one need to be evaluated. A string
// test needs its needle wherever the needle must stand; AND needs what the
// rarer of its operands needs; OR and XOR need what either operand needs.
// Nothing when a line can satisfy the expression without holding any such
// needle (NOT, an empty needle). The inversion of /V is not part of it.
std::optional<std::vector<std::string>> candidateNeedles(const SearchItems& items, bool ignoreCase);

}  // namespace trawl
