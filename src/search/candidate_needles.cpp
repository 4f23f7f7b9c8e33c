/*
 * Works out which needles a hit must hold by going through the records in evaluation order and
 * deriving each record's set from those of its operands. The last record stands for the whole
 * expression, so its set is the answer. No set means that nothing can be required of the line.
 */
#include "search/candidate_needles.h"

#include <algorithm>

#include "search/needle_searcher.h"

namespace trawl {
namespace {

using Needles = std::optional<std::vector<std::string>>;

int64_t expectedCost(const std::vector<std::string>& needles, bool ignoreCase) {
  int64_t cost = 0;
  for (const std::string& needle : needles) cost += needleCommonness(needle, ignoreCase);
  return cost;
}

// One operand without a set leaves the result without one, since a line could satisfy that operand
// and hold none of the other's needles.
Needles either(const Needles& a, const Needles& b) {
  if (!a || !b) return std::nullopt;
  std::vector<std::string> all = *a;
  for (const std::string& needle : *b) {
    if (std::find(all.begin(), all.end(), needle) == all.end()) all.push_back(needle);
  }
  return all;
}

Needles rarer(const Needles& a, const Needles& b, bool ignoreCase) {
  if (!a) return b;
  if (!b) return a;
  // A tie keeps the left operand's set. For x AND (y OR z), the cost of x is weighed against those
  // of y and z together.
  return expectedCost(*b, ignoreCase) < expectedCost(*a, ignoreCase) ? b : a;
}

}  // namespace

std::optional<std::vector<std::string>> candidateNeedles(const SearchItems& items,
                                                         bool ignoreCase) {
  const int count = items.itemCount();
  if (count == 0) return std::nullopt;
  std::vector<Needles> needs(count + 1);
  const auto operand = [&](int record, int index) -> Needles {
    // Only an earlier record can be an operand, as in the evaluation of a line.
    if (index < 1 || index >= record) return std::nullopt;
    return needs[index];
  };
  for (int d = 1; d <= count; ++d) {
    const SearchItem& item = items.record(d);
    switch (item.Cond) {
      case kStringTest:
        if (!item.text.empty()) needs[d] = std::vector<std::string>{item.text};
        break;
      case kAnd:
        needs[d] = rarer(operand(d, item.Op1), operand(d, item.Op2), ignoreCase);
        break;
      case kOr:
      case kXor:
        needs[d] = either(operand(d, item.Op1), operand(d, item.Op2));
        break;
      default:
        // NOT ends here without a set, as a line can satisfy it by lacking the needle.
        break;
    }
  }
  return needs[count];
}

}  // namespace trawl
