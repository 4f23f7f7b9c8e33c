#include "search/number_value.h"

namespace trawl {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int64_t numberValue(std::string_view text, int64_t limit) {
  size_t i = 0;
  int64_t whole = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    if (whole <= limit) whole = whole * 10 + (text[i] - '0');
  }
  if (i < text.size() && text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1])) {
    ++i;
    // Compare the fraction with one half: its first digit decides, unless it is
    // a 5, when any later non-zero digit makes it more than a half.
    const char first = text[i++];
    bool beyondHalf = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
      if (text[i] != '0') beyondHalf = true;
    }
    if (first > '5' || (first == '5' && (beyondHalf || whole % 2 == 1))) ++whole;
  }
  return whole < limit ? whole : limit;
}

}  // namespace trawl
