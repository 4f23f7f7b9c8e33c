/*
 * Matches DOS names against search patterns by laying both out in 11 fixed positions and comparing
 * these one by one. nameForm lays out a found name and patternForm a pattern; formMatches takes
 * them in the order pattern, name, since '?' is special only in the first. Only patterns are
 * upper-cased, so names must arrive in upper case to match. The attribute test is independent of
 * the forms.
 */
#include "platform/dos_wildcard.h"

#include <algorithm>

#include "core/upper_case.h"
#include "platform/file_system.h"

namespace trawl {
namespace {

constexpr size_t kNameWidth = 8;
constexpr size_t kExtensionWidth = 3;

// Fills one part of a pattern form from the text of that part.
void fillPatternPart(std::string_view text, char* part, size_t width) {
  // The caller must have filled part with blanks, because positions beyond the text are left
  // untouched.
  for (size_t i = 0; i < width && i < text.size(); ++i) {
    if (text[i] == '*') {
      std::fill(part + i, part + width, '?');
      return;
    }
    part[i] = static_cast<char>(upperCaseByte(static_cast<unsigned char>(text[i])));
  }
}

bool isDotEntry(std::string_view name) { return name == "." || name == ".."; }

}  // namespace

NameForm nameForm(std::string_view dosName) {
  NameForm form;
  form.fill(' ');
  // Without the exception, "." would be split at its own dot and come out as an all-blank form.
  const size_t dot = isDotEntry(dosName) ? std::string_view::npos : dosName.find('.');
  const std::string_view name = dosName.substr(0, dot);
  std::copy_n(name.begin(), std::min(name.size(), kNameWidth), form.begin());
  if (dot != std::string_view::npos) {
    const std::string_view extension = dosName.substr(dot + 1);
    std::copy_n(extension.begin(), std::min(extension.size(), kExtensionWidth),
                form.begin() + kNameWidth);
  }
  return form;
}

NameForm patternForm(std::string_view pattern) {
  if (isDotEntry(pattern)) return nameForm(pattern);
  NameForm form;
  form.fill(' ');
  // "*.*" becomes eleven '?' and so matches names without an extension too, whereas "*" leaves the
  // extension blank and matches only those without one.
  const size_t dot = pattern.find('.');
  fillPatternPart(pattern.substr(0, dot), form.data(), kNameWidth);
  if (dot != std::string_view::npos) {
    fillPatternPart(pattern.substr(dot + 1), form.data() + kNameWidth, kExtensionWidth);
  }
  return form;
}

bool formMatches(const NameForm& pattern, const NameForm& name) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

bool hasWildcard(const NameForm& pattern) {
  return std::find(pattern.begin(), pattern.end(), '?') != pattern.end();
}

std::string nameOfForm(const NameForm& form) {
  const std::string_view all(form.data(), form.size());
  const std::string_view name = all.substr(0, kNameWidth);
  const std::string_view extension = all.substr(kNameWidth);
  // For an all-blank name part the search gives npos, and npos + 1 wraps to 0, so the name comes
  // out empty.
  std::string text(name.substr(0, name.find_last_not_of(' ') + 1));
  const size_t extensionEnd = extension.find_last_not_of(' ');
  if (extensionEnd != std::string_view::npos) {
    text += '.';
    text += extension.substr(0, extensionEnd + 1);
  }
  return text;
}

bool maskAdmits(int mask, int attribute) {
  // Keeps the special bits that the entry has and the mask lacks; one left over refuses it. With
  // mask kHidden, a hidden system file leaves kSystem and is refused.
  return (attribute & (kHidden | kSystem | kDirectory) & ~mask) == 0;
}

}  // namespace trawl
