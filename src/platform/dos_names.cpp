#include "platform/dos_names.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/name83.h"
#include "core/upper_case.h"

namespace trawl {
namespace {

bool isForbidden(unsigned char c) {
  static constexpr std::string_view kForbidden = "\"*+,/:;<=>?[\\]|";
  return c < 32 || c == 127 || kForbidden.find(static_cast<char>(c)) != std::string_view::npos;
}

// The text upper-cased, with dots, blanks and forbidden characters left out.
std::string aliasCharacters(std::string_view text) {
  std::string kept;
  for (const char typed : text) {
    const unsigned char c = upperCaseByte(static_cast<unsigned char>(typed));
    if (c != '.' && c != ' ' && !isForbidden(c)) kept += static_cast<char>(c);
  }
  return kept;
}

// What an alias is made of: its basis and the extension it keeps.
struct AliasParts {
  std::string basis;
  std::string extension;
};

AliasParts aliasParts(std::string_view hostName) {
  const size_t start = hostName.find_first_not_of('.');
  const std::string_view name = start == std::string_view::npos ? "" : hostName.substr(start);
  const size_t dot = name.rfind('.');
  AliasParts parts;
  parts.basis = aliasCharacters(name.substr(0, dot)).substr(0, 6);
  if (parts.basis.empty()) parts.basis = "_";
  if (dot != std::string_view::npos)
    parts.extension = aliasCharacters(name.substr(dot + 1)).substr(0, 3);
  return parts;
}

std::string aliasFromParts(const AliasParts& parts, int number) {
  const std::string suffix = "~" + std::to_string(number);
  std::string alias = parts.basis.substr(0, suffix.size() < 8 ? 8 - suffix.size() : 0) + suffix;
  if (!parts.extension.empty()) alias += "." + parts.extension;
  return alias;
}

}  // namespace

std::optional<std::string> naturalForm(std::string_view hostName) {
  if (hostName.empty() || hostName[0] == '.') return std::nullopt;
  const std::string upper = upperCase(hostName);
  const Name83 cut = cutName83(upper);
  const std::string name(cut.name);
  const std::string extension(cut.extension);
  // A name with more than one dot has none: its alias keeps the extension
  // after the last dot.
  if (name.empty() || std::count(upper.begin(), upper.end(), '.') > 1) return std::nullopt;
  if (name.back() == ' ' || (!extension.empty() && extension.back() == ' ')) return std::nullopt;
  const std::string form = extension.empty() ? name : name + "." + extension;
  for (const char c : form) {
    if (isForbidden(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return form;
}

std::string aliasOf(std::string_view hostName, int number) {
  return aliasFromParts(aliasParts(hostName), number);
}

std::vector<std::string> dosNamesOf(const std::vector<std::string>& sortedHostNames) {
  const size_t count = sortedHostNames.size();
  std::vector<std::string> names(count);
  std::vector<std::optional<std::string>> natural(count);
  // Which entry each natural form goes to: one whose upper-cased host name is
  // the form itself, else the first in bytewise order.
  std::unordered_map<std::string, size_t> owner;
  for (size_t i = 0; i < count; ++i) {
    natural[i] = naturalForm(sortedHostNames[i]);
    if (!natural[i]) continue;
    const auto [placed, isNew] = owner.emplace(*natural[i], i);
    if (!isNew && upperCase(sortedHostNames[placed->second]) != *natural[i] &&
        upperCase(sortedHostNames[i]) == *natural[i]) {
      placed->second = i;
    }
  }
  std::unordered_set<std::string> taken;
  for (const auto& [form, index] : owner) {
    names[index] = form;
    taken.insert(form);
  }
  // Every other entry gets the first free alias of its basis and extension,
  // in bytewise order of the host names.
  std::unordered_map<std::string, int> nextNumber;
  for (size_t i = 0; i < count; ++i) {
    if (!names[i].empty()) continue;
    const AliasParts parts = aliasParts(sortedHostNames[i]);
    int& number = nextNumber.try_emplace(parts.basis + "." + parts.extension, 1).first->second;
    std::string alias = aliasFromParts(parts, number);
    while (taken.count(alias) != 0) alias = aliasFromParts(parts, ++number);
    ++number;
    taken.insert(alias);
    names[i] = std::move(alias);
  }
  return names;
}

}  // namespace trawl
