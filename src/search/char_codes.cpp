/*
 * Expands the codes in a typed string in one pass from left to right, then compares the result
 * with the words for an empty string. A flag remembers that a hexadecimal run is open; a decimal
 * code inside the run leaves it open.
 */
#include "search/char_codes.h"

#include "core/upper_case.h"

namespace trawl {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string expandCharCodes(std::string_view typed) {
  // A position past the end of the input counts as a blank.
  auto upperAt = [&](size_t i) -> char {
    return i < typed.size() ? static_cast<char>(upperCaseByte(static_cast<unsigned char>(typed[i])))
                            : ' ';
  };
  std::string out;
  bool hexRun = false;
  size_t i = 0;
  while (i < typed.size()) {
    const char cur = typed[i];
    const char ahead1 = upperAt(i + 1);
    const char ahead2 = upperAt(i + 2);
    const char ahead3 = upperAt(i + 3);
    if (cur == '&' && ahead1 == 'H') {
      hexRun = true;
      i += 2;
    } else if (cur == '\\' && isDigit(ahead1) && isDigit(ahead2) && isDigit(ahead3)) {
      const int code = (ahead1 - '0') * 100 + (ahead2 - '0') * 10 + (ahead3 - '0');
      if (code <= 255) {
        out += static_cast<char>(code);
      } else {
        out.append(typed.substr(i, 4));
      }
      i += 4;
    } else if (hexRun) {
      const int high = hexValue(upperAt(i));
      // Past the end the look-ahead is a blank, so a single digit is no pair and stays as typed:
      // "&H4" gives "4".
      const int low = hexValue(ahead1);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
      } else {
        // The first character that begins no pair ends the run, and a blank there is dropped:
        // "&H41 42" gives "A42".
        hexRun = false;
        if (cur != ' ') out += cur;
        ++i;
      }
    } else {
      out += cur;
      ++i;
    }
  }
  // The carets keep part of a word from matching, as "^NUL^" is not in the list. The expanded text
  // is compared, so "&H4E4F4E45" counts as NONE.
  const std::string word = "^" + upperCase(out) + "^";
  if (std::string_view("^NULL^NONE^(NULL)^(NONE)^").find(word) != std::string_view::npos) {
    return {};
  }
  return out;
}

}  // namespace trawl
