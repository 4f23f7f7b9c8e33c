/*
 * Reads a DOS path into a drive, resolved directories and a last component. parseDosPath unifies
 * the separators, takes off the drive, puts that drive's current directory before a relative path,
 * and only then applies the dot entries to the joined list. The last component stays as typed,
 * since it may be a pattern; cutting to 8.3 is a separate step on single components.
 */
#include "platform/dos_path.h"

#include <algorithm>

#include "core/name83.h"
#include "core/upper_case.h"

namespace trawl {
namespace {

// Appends the components of a path whose separators are '\'; empty ones
// (a doubled or a leading backslash) are passed over.
void splitComponents(std::string_view path, std::vector<std::string>& components) {
  size_t start = 0;
  while (start <= path.size()) {
    // Clamping npos to the size puts start one past the end after the last component, which stops
    // the loop.
    const size_t end = std::min(path.find('\\', start), path.size());
    if (end > start) components.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

std::string cutTo83(std::string_view component) {
  const std::string upper = upperCase(component);
  const Name83 cut = cutName83(upper);
  std::string result(cut.name);
  if (!cut.extension.empty()) result.append(".").append(cut.extension);
  return result;
}

bool isName83(std::string_view component) {
  const size_t dot = component.find('.');
  if (dot == std::string_view::npos) return component.size() <= 8;
  // README.TXT has its dot at 6 and 10 - 6 - 1 = 3 characters after it, so it passes; A.B.C fails
  // on its second dot.
  return dot != 0 && dot <= 8 && component.size() - dot - 1 <= 3 &&
         component.find('.', dot + 1) == std::string_view::npos;
}

std::optional<DosPath> parseDosPath(std::string_view name, int currentDrive,
                                    const std::vector<std::string>& currentDirectories) {
  std::string text(name.substr(0, name.find('\0')));
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  DosPath path;
  path.drive = currentDrive;
  std::string_view rest = text;
  if (rest.size() >= 2 && rest[1] == ':') {
    // The low five bits are the same for both cases: 'C' (0x43) and 'c' (0x63) give 3, hence drive
    // 2. '@' gives -1 and is refused.
    path.drive = (static_cast<unsigned char>(rest[0]) & 0x1F) - 1;
    if (path.drive < 0 || path.drive >= 26) return std::nullopt;
    rest.remove_prefix(2);
  }
  std::vector<std::string> components;
  if (rest.empty() || rest[0] != '\\') {
    // The drive is used as an index, so currentDirectories must have an entry for it.
    splitComponents(currentDirectories[path.drive], components);
  }
  const size_t lastSeparator = rest.rfind('\\');
  path.last = lastSeparator == std::string_view::npos ? rest : rest.substr(lastSeparator + 1);
  if (lastSeparator != std::string_view::npos) {
    splitComponents(rest.substr(0, lastSeparator), components);
  }
  // Running over the joined list lets ".." climb out of the current directory: from \WORK\SUB,
  // "..\X" leaves the directory WORK and the last component X.
  for (const std::string& component : components) {
    if (component == ".") continue;
    if (component == "..") {
      if (path.directories.empty()) return std::nullopt;
      path.directories.pop_back();
      continue;
    }
    path.directories.push_back(component);
  }
  return path;
}

}  // namespace trawl
