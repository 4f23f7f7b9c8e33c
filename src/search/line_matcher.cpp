#include "search/line_matcher.h"

#include "core/upper_case.h"

namespace trawl {

LineMatcher::LineMatcher(const SearchItems& items, bool ignoreCase, bool invert)
    : items_(items), ignoreCase_(ignoreCase), invert_(invert), results_(items.itemCount() + 1) {
  searchers_.reserve(items.items.size());
  for (const SearchItem& item : items.items) {
    searchers_.emplace_back(item.Cond == kStringTest ? std::string_view(item.text) : "",
                            ignoreCase);
  }
}

// Under /I the line is read through the upper-casing table, byte by byte,
// which is the same as upper-casing it first (the needle is upper case).
bool LineMatcher::stringTest(const SearchItem& item, const NeedleSearcher& searcher,
                             std::string_view line) const {
  const std::string_view needle = item.text;
  if (item.Pos <= 0) {
    if (needle.empty()) return !line.empty();
    return searcher.find(line) != NeedleSearcher::npos;
  }
  const size_t start = static_cast<size_t>(item.Pos) - 1;
  if (item.Pos2 <= 0) {
    const std::string_view slice = start < line.size() ? line.substr(start, needle.size()) : "";
    return slice.size() == needle.size() && equalsNeedle(slice, needle);
  }
  // The first occurrence from column Pos on must begin by column Pos2.
  if (start >= line.size()) return false;
  const size_t found = searcher.find(line, start);
  return found != NeedleSearcher::npos && found + 1 <= static_cast<size_t>(item.Pos2);
}

bool LineMatcher::equalsNeedle(std::string_view slice, std::string_view needle) const {
  if (!ignoreCase_) return slice == needle;
  const auto& table = upperCaseTable();
  for (size_t i = 0; i < slice.size(); ++i) {
    if (table[static_cast<unsigned char>(slice[i])] != static_cast<unsigned char>(needle[i])) {
      return false;
    }
  }
  return true;
}

bool LineMatcher::isHit(std::string_view line) {
  const int count = items_.itemCount();
  // An operand outside the records before this one reads as false.
  const auto value = [&](int record, int operand) {
    return operand >= 1 && operand < record && results_[operand] != 0;
  };
  for (int d = 1; d <= count; ++d) {
    const SearchItem& item = items_.record(d);
    bool result = false;
    switch (item.Cond) {
      case kStringTest:
        result = stringTest(item, searchers_[d - 1], line);
        break;
      case kAnd:
        result = value(d, item.Op1) && value(d, item.Op2);
        break;
      case kOr:
        result = value(d, item.Op1) || value(d, item.Op2);
        break;
      case kXor:
        result = value(d, item.Op1) != value(d, item.Op2);
        break;
      case kNot:
        result = !value(d, item.Op1);
        break;
      default:
        break;
    }
    results_[d] = result;
  }
  const bool expression = count > 0 && results_[count] != 0;
  return invert_ ? !expression : expression;
}

}  // namespace trawl
