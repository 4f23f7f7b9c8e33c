#include "platform/windows_host_listing.h"

#include <windows.h>

#include <algorithm>
#include <functional>

#include "core/upper_case.h"
#include "platform/dos_names.h"
#include "platform/dos_path.h"
#include "platform/windows_text.h"

namespace trawl {
namespace {

// The bits of a Windows attribute word that DOS knows.
constexpr int kDosAttributeBits = kReadOnly | kHidden | kSystem | kDirectory | kArchive;

int searchResultOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_NAME:
      return kPathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
      return 4;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return 8;
    case ERROR_NOT_READY:
    case ERROR_GEN_FAILURE:
      return 31;  // device error: general failure
    default:
      return kAccessDenied;
  }
}

std::optional<DWORD> hostAttributes(const std::string& hostPath) {
  const DWORD attributes = GetFileAttributesW(extendedPath(hostPath).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

size_t addEntry(WindowsListing& listing, std::string hostName, std::string dosName) {
  WindowsEntry entry;
  entry.hostName = std::move(hostName);
  entry.dosName = std::move(dosName);
  listing.entries.push_back(std::move(entry));
  return listing.entries.size() - 1;
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Compares two names upper-cased by the system's rule, without copying them.
int compareFolded(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const unsigned char x = upperCaseByte(static_cast<unsigned char>(a[i]));
    const unsigned char y = upperCaseByte(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Of the entries whose host name equals the name upper-cased, the one equal
// byte for byte, else the first in directory order.
std::optional<size_t> findFoldedHostName(WindowsListing& listing, std::string_view hostName) {
  std::optional<size_t> best;
  auto consider = [&](size_t index) {
    if (listing.entries[index].hostName == hostName) {
      best = index;
    } else if (!best || (listing.entries[*best].hostName != hostName && index < *best)) {
      best = index;
    }
  };
  std::vector<uint32_t>& order = listing.byFoldedHostName;
  if (order.size() != listing.entries.size()) {
    order.resize(listing.entries.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      return compareFolded(listing.entries[a].hostName, listing.entries[b].hostName) < 0;
    });
  }
  auto found = std::lower_bound(order.begin(), order.end(), hostName,
                                [&](uint32_t index, std::string_view name) {
                                  return compareFolded(listing.entries[index].hostName, name) < 0;
                                });
  for (; found != order.end() && compareFolded(listing.entries[*found].hostName, hostName) == 0;
       ++found) {
    consider(*found);
  }
  return best;
}

}  // namespace

std::string hostPathBelow(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (path.empty() || path.back() != '\\') path += '\\';
  path += name;
  return path;
}

std::unique_ptr<WindowsListing> readWindowsListing(std::string hostPath, FileIdentity identity) {
  auto listing = std::make_unique<WindowsListing>();
  listing->hostPath = std::move(hostPath);
  listing->identity = identity;
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileExW(extendedPath(hostPathBelow(listing->hostPath, "*")).c_str(), FindExInfoBasic,
                       &found, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // An empty directory that is no drive's root has no entry at all.
    if (error != ERROR_FILE_NOT_FOUND) {
      listing->error = searchResultOf(error);
      return listing;
    }
  }
  struct Found {
    std::string name;
    int attribute;
  };
  std::vector<Found> names;
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring_view name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      names.push_back({utf8Of(name), static_cast<int>(found.dwFileAttributes) & kDosAttributeBits});
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  std::sort(names.begin(), names.end(),
            [](const Found& a, const Found& b) { return a.name < b.name; });
  std::vector<std::string> hostNames;
  hostNames.reserve(names.size());
  for (const Found& name : names) hostNames.push_back(name.name);
  std::vector<std::string> dosNames = dosNamesOf(hostNames);
  listing->entries.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    WindowsEntry& entry =
        listing->entries[addEntry(*listing, std::move(hostNames[i]), std::move(dosNames[i]))];
    entry.attribute = names[i].attribute;
    entry.described = true;
  }
  listing->byDosName.resize(listing->entries.size());
  for (uint32_t i = 0; i < listing->byDosName.size(); ++i) listing->byDosName[i] = i;
  std::sort(listing->byDosName.begin(), listing->byDosName.end(), [&](uint32_t a, uint32_t b) {
    return listing->entries[a].dosName < listing->entries[b].dosName;
  });
  return listing;
}

void describeEntry(const WindowsListing& listing, WindowsEntry& entry) {
  if (entry.described) return;
  const std::optional<DWORD> attributes =
      hostAttributes(hostPathBelow(listing.hostPath, entry.hostName));
  // An entry gone since it was found counts as a system entry.
  entry.attribute =
      attributes ? static_cast<int>(*attributes) & kDosAttributeBits : kArchive | kSystem;
  entry.described = true;
}

FileIdentity identityOf(const WindowsListing& listing, WindowsEntry& entry) {
  if (!entry.identity) {
    const std::string path = hostPathBelow(listing.hostPath, entry.hostName);
    entry.identity = directoryIdentity(path).value_or(
        FileIdentity{~uint64_t{0}, std::hash<std::string>{}(upperCase(path))});
  }
  return *entry.identity;
}

std::optional<size_t> findDosName(WindowsListing& listing, std::string_view dosName) {
  if (listing.error == 0) {
    const auto found = std::lower_bound(listing.byDosName.begin(), listing.byDosName.end(), dosName,
                                        [&](uint32_t index, std::string_view name) {
                                          return listing.entries[index].dosName < name;
                                        });
    if (found == listing.byDosName.end() || listing.entries[*found].dosName != dosName) {
      return std::nullopt;
    }
    return *found;
  }
  for (size_t i = 0; i < listing.entries.size(); ++i) {
    if (listing.entries[i].dosName == dosName) return i;
  }
  for (const std::string& candidate : {std::string(dosName), lowerCase(dosName)}) {
    if (hostAttributes(hostPathBelow(listing.hostPath, candidate))) {
      return addEntry(listing, candidate, std::string(dosName));
    }
  }
  return std::nullopt;
}

std::optional<size_t> findComponent(WindowsListing& listing, std::string_view component,
                                    bool longNames) {
  const bool is83 = isName83(component);
  if (longNames || !is83) {
    if (const std::optional<size_t> own = findHostName(listing, component)) return own;
    if (longNames && !is83) return std::nullopt;
  }
  const std::string name = cutTo83(component);
  if (name.empty()) return std::nullopt;
  return findDosName(listing, name);
}

std::optional<size_t> findHostName(WindowsListing& listing, std::string_view hostName) {
  if (const std::optional<size_t> found = findFoldedHostName(listing, hostName)) return found;
  if (listing.error == 0) return std::nullopt;
  const std::string name(hostName);
  if (name.empty() || name.find_first_of("\\/") != std::string::npos ||
      !hostAttributes(hostPathBelow(listing.hostPath, name))) {
    return std::nullopt;
  }
  return addEntry(listing, name, naturalForm(name).value_or(aliasOf(name, 1)));
}

std::optional<FileIdentity> directoryIdentity(const std::string& hostPath) {
  const HANDLE handle = CreateFileW(extendedPath(hostPath).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information;
  const bool known = GetFileInformationByHandle(handle, &information);
  CloseHandle(handle);
  if (!known) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber,
                      (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace trawl
