#include "files/extfspec.h"

#include <algorithm>
#include <optional>

#include "core/name83.h"
#include "core/upper_case.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/long_name_match.h"

namespace trawl {
namespace {

// A directory component or final part as typed, cut to 8.3; a dot stays
// even when nothing follows it, so that a name typed with a dot gets no
// default extension.
std::string cutKeepingDot(std::string_view part) {
  const Name83 cut = cutName83(part);
  std::string result(cut.name);
  if (cut.dotted) result.append(".").append(cut.extension);
  return result;
}

// Characters a specification cannot hold; long names may hold more of them.
bool isRefused(unsigned char c, bool longNames) {
  const std::string_view refused = longNames ? "\"<>|" : "\"+,;<=>[]|";
  return c < 32 || c == 127 || refused.find(static_cast<char>(c)) != std::string_view::npos;
}

// A component or final part as the resolved text shows it, where `resolved`
// is the text up to it. A host name typed in full shows the name of its own
// entry; otherwise the 8.3 view cuts the part, upper-cased, and the long-name
// view keeps it as typed.
std::string shownPart(FileSystem& fileSystem, const std::string& resolved, const std::string& part,
                      bool lookUp) {
  const bool longNames = fileSystem.longNames();
  if (lookUp && !holdsWildcard(part) && (longNames || !isName83(part))) {
    if (const std::optional<std::string> shown = fileSystem.shownName(resolved + part)) {
      return *shown;
    }
  }
  return longNames ? part : cutKeepingDot(upperCase(part));
}

// The directory a resolved text ending in a backslash names.
std::string directoryOf(const std::string& resolved) {
  return resolved.substr(0, resolved.size() - 1);
}

}  // namespace

ResolvedSpec EXTFSPEC(FileSystem& fileSystem, std::string_view specText,
                      std::string_view defaultExtensionText) {
  const bool longNames = fileSystem.longNames();
  std::string spec(specText);
  const std::string typedExtension = upperCase(defaultExtensionText);
  ResolvedSpec result;
  std::string& resolved = result.text;
  int& status = result.specStatus;
  if (spec.empty()) status = kSpecMalformed;
  const std::string defaultExtension = !typedExtension.empty() && typedExtension[0] == '.'
                                           ? typedExtension.substr(1, 3)
                                           : typedExtension.substr(0, 3);

  for (char& c : spec) {
    if (isRefused(static_cast<unsigned char>(c), longNames)) {
      status = kSpecMalformed;
    } else if (c == '/') {
      c = '\\';
    }
  }
  if (status == kSpecMalformed) return result;

  // The drive: the current one, or a letter before a colon at position 2
  // that can be selected.
  std::string drive;
  std::string rest = spec;
  const size_t colon = spec.find(':');
  if (colon == std::string::npos) {
    drive = fileSystem.currentDrive();
  } else if (colon == 1) {
    drive = upperCase(spec.substr(0, 1));
    rest = spec.substr(2);
    const std::string previous = fileSystem.currentDrive();
    if (drive != previous) {
      fileSystem.selectDrive(drive);
      const std::string selected = fileSystem.currentDrive();
      fileSystem.selectDrive(previous);
      if (selected != drive) status = kSpecDriveMissing;
    }
  } else {
    status = kSpecMalformed;
  }
  if (rest.find(':') != std::string::npos) status = kSpecMalformed;
  resolved = drive + ":\\";
  if (status == kSpecMalformed) return result;

  if (!rest.empty() && rest[0] == '\\') {
    rest.erase(0, 1);
  } else if (status == kSpecResolved) {
    const std::string current = fileSystem.currentDirectory(drive);
    if (current.size() > 1) resolved += current.substr(1) + "\\";
  }

  // The directory components.
  while (true) {
    if (rest == "." || rest == "..") rest += '\\';
    const size_t backslash = rest.find('\\');
    if (backslash == 0) {
      status = kSpecMalformed;
      break;
    }
    if (backslash == std::string::npos) break;
    const std::string component = rest.substr(0, backslash);
    rest.erase(0, backslash + 1);
    if (component == "..") {
      if (resolved.size() > 3) {
        resolved.pop_back();
        while (resolved.back() != '\\') resolved.pop_back();
      } else {
        status = kSpecMalformed;
      }
    } else if (component != ".") {
      resolved += shownPart(fileSystem, resolved, component, status == kSpecResolved) + "\\";
    }
    if (status != kSpecResolved) break;
  }
  if (status == kSpecMalformed) return result;

  // The final part.
  const bool hasDot = rest.find('.') != std::string::npos;
  const std::string finalPart = shownPart(fileSystem, resolved, rest, status == kSpecResolved);
  if (!longNames && hasDot && finalPart.find('.', finalPart.find('.') + 1) != std::string::npos) {
    status = kSpecMalformed;
  }
  if (finalPart.empty()) {
    if (resolved.size() > 3 && !fileSystem.directoryExists(directoryOf(resolved))) {
      status = kSpecDirectoryMissing;
    }
    resolved += "*.*";
    return result;
  }
  const std::string extension =
      hasDot || (longNames && defaultExtension.empty()) ? "" : "." + defaultExtension;
  if (status != kSpecResolved) {
    resolved += finalPart + extension;
    return result;
  }
  if (fileSystem.directoryExists(resolved + finalPart)) {
    resolved += finalPart + "\\*.*";
    return result;
  }
  if (resolved.size() > 3 && !fileSystem.directoryExists(directoryOf(resolved))) {
    status = kSpecDirectoryMissing;
  }
  resolved += finalPart + extension;
  return result;
}

std::string resolveSpec(FileSystem& fileSystem, std::string_view spec) {
  return EXTFSPEC(fileSystem, spec, "").text;
}

}  // namespace trawl
