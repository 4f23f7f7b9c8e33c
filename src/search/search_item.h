#pragma once

#include <string>
#include <vector>

namespace trawl {

// The kinds of record in the compiled expression (the Cond field).
enum Condition : int { kStringTest = 0, kAnd = 3, kOr = 4, kXor = 5, kNot = 6 };

// One record of the compiled expression, in evaluation order. The fields keep
// the short names of the debug listing.
struct SearchItem {
  // The first 30 characters of the search string, blank-padded (listing).
  std::string CompStr;
  // The whole expanded search string; what a string test matches.
  std::string text;
  int Len = 0;   // full length of the search string
  int Pos = 0;   // column in which the string must begin; 0: anywhere
  int Pos2 = 0;  // last column in which it may begin; 0: exactly at Pos
  int Op1 = 0;   // first operand record (1-based); NOT's only operand
  int Op2 = 0;   // second operand record; 0 for NOT
  int Cond = kStringTest;
};

inline constexpr int kMaxSearchItems = 30;
inline constexpr int kCompStrWidth = 30;

// The compiled expression: records 1 to itemCount are items[0] to
// items[itemCount - 1]; the last record's value is the expression's value.
struct SearchItems {
  std::vector<SearchItem> items;
  int itemCount() const { return static_cast<int>(items.size()); }
  const SearchItem& record(int index) const { return items[index - 1]; }
};

}  // namespace trawl
