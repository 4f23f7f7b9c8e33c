#pragma once

#include <string_view>

namespace trawl {

// A name cut to the 8.3 rule: the part before its first dot to 8
// characters, and at most 3 characters after that dot. dotted tells whether
// the name had a dot at all; the parts point into the text cut.
struct Name83 {
  std::string_view name;
  std::string_view extension;
  bool dotted = false;
};

inline Name83 cutName83(std::string_view text) {
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return {text.substr(0, 8), {}, false};
  return {text.substr(0, dot).substr(0, 8), text.substr(dot + 1, 3), true};
}

}  // namespace trawl
