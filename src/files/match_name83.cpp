/*
 * Matches a name against a pattern by expanding both into the same 12-position form, then
 * comparing position by position. Wildcards are spread out while the form is built, so the
 * comparison needs no backtracking.
 */
#include "files/match_name83.h"

#include <algorithm>
#include <array>

namespace trawl {
namespace {

// 8 positions for the name part, the dot, 3 for the extension; 0 marks a
// position left empty.
using Form83 = std::array<char, 12>;
constexpr size_t kDot = 8;

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Where the text goes on after its next dot; the end when it has none.
size_t afterNextDot(std::string_view text, size_t from) {
  const size_t dot = text.find('.', from);
  return dot == std::string_view::npos ? text.size() : dot + 1;
}

Form83 form83(std::string_view text) {
  Form83 form{};
  form[kDot] = '.';
  size_t i = 0;
  if (!text.empty() && text[0] == '.') {
    // ".TXT" becomes "********.TXT".
    std::fill(form.begin(), form.begin() + kDot, '*');
    i = 1;
  } else {
    size_t position = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '*') {
        // "AB*C.TXT" becomes "AB******.TXT": the text between the '*' and the dot is dropped.
        std::fill(form.begin() + position, form.begin() + kDot, '*');
        i = afterNextDot(text, i);
        break;
      }
      if (c == '.') {
        ++i;
        break;
      }
      if (position == kDot) {
        // A ninth character skips to the extension, so "LONGFILENAME.TXT" compares as
        // "LONGFILE.TXT".
        i = afterNextDot(text, i);
        break;
      }
      form[position++] = upperAscii(c);
      ++i;
    }
  }
  for (size_t position = kDot + 1; i < text.size() && position < form.size(); ++i) {
    const char c = text[i];
    if (c == '*') {
      std::fill(form.begin() + position, form.end(), '*');
      break;
    }
    if (c == '.') break;
    form[position++] = upperAscii(c);
  }
  return form;
}

}  // namespace

bool matchName83(std::string_view pattern, std::string_view name) {
  const Form83 wanted = form83(pattern);
  const Form83 found = form83(name);
  for (size_t i = 0; i < wanted.size(); ++i) {
    const char p = wanted[i];
    if (p == '*') continue;
    // "A?.TXT" fails on "A.TXT", whose second position is 0. A pattern position left 0 matches
    // only another 0, so "A" fails on "AB".
    if (p == '?' ? found[i] == 0 : p != found[i]) return false;
  }
  return true;
}

}  // namespace trawl
