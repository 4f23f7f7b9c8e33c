#include "platform/posix_host_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/upper_case.h"
#include "platform/dos_names.h"
#include "platform/dos_path.h"

namespace trawl {
namespace {

FileIdentity identityOf(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

// Reads an entry relative to its open directory. Links are followed; a link
// whose target is missing is described by the link itself, and an entry
// gone since the directory was read counts as a system entry.
void describeAt(int directoryFd, HostEntry& entry) {
  struct stat info {};
  int attribute = 0;
  if (directoryFd < 0 ||
      (::fstatat(directoryFd, entry.hostName.c_str(), &info, 0) != 0 &&
       ::fstatat(directoryFd, entry.hostName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)) {
    info = {};
  }
  if (S_ISDIR(info.st_mode)) {
    attribute |= kDirectory;
  } else {
    attribute |= kArchive;
    if (!S_ISREG(info.st_mode)) attribute |= kSystem;
  }
  if ((info.st_mode & S_IWUSR) == 0) attribute |= kReadOnly;
  if (!entry.hostName.empty() && entry.hostName[0] == '.') attribute |= kHidden;
  entry.attribute = attribute;
  entry.identity = identityOf(info);
  entry.described = true;
}

bool existsOnHost(int directoryFd, const std::string& hostName) {
  struct stat info {};
  return directoryFd >= 0 &&
         ::fstatat(directoryFd, hostName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

size_t addEntry(HostListing& listing, std::string hostName, std::string dosName) {
  HostEntry entry;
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
// byte for byte, else the bytewise smallest (the first in directory order).
std::optional<size_t> findFoldedHostName(HostListing& listing, int directoryFd,
                                         std::string_view hostName) {
  std::optional<size_t> best;
  auto consider = [&](size_t index) {
    if (listing.entries[index].hostName == hostName) {
      best = index;
    } else if (!best || (listing.entries[*best].hostName != hostName && index < *best)) {
      best = index;
    }
  };
  if (listing.error == 0) {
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
  for (size_t i = 0; i < listing.entries.size(); ++i) {
    if (compareFolded(listing.entries[i].hostName, hostName) == 0) consider(i);
  }
  if (best && listing.entries[*best].hostName == hostName) return best;
  if (const std::optional<size_t> own = findHostName(listing, directoryFd, hostName)) return own;
  return best;
}

// The index of the entry with this DOS name. In a directory that could not be
// read, a name not met before is looked for on the host as it is and in lower
// case, and is then added under its own name.
std::optional<size_t> findDosName(HostListing& listing, int directoryFd, std::string_view dosName) {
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
    if (existsOnHost(directoryFd, candidate)) {
      return addEntry(listing, candidate, std::string(dosName));
    }
  }
  return std::nullopt;
}

}  // namespace

int searchResultOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return 4;  // too many open files
    case ENOMEM:
      return 8;  // insufficient memory
    case EIO:
      return 31;  // device error: general failure
    default:
      return kAccessDenied;
  }
}

void readHostListing(HostListing& listing, int directoryFd) {
  // Without search permission the entries' attributes cannot be read, so the
  // directory counts as one that cannot be listed.
  DIR* directory = nullptr;
  if (directoryFd >= 0 && ::faccessat(directoryFd, ".", X_OK, 0) == 0) {
    const int readable = ::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable >= 0) {
      directory = ::fdopendir(readable);
      if (directory == nullptr) ::close(readable);
    }
  }
  if (directory == nullptr) {
    listing.error = searchResultOf(errno);
    return;
  }
  std::vector<std::string> hostNames;
  while (const dirent* found = ::readdir(directory)) {
    const std::string_view name = found->d_name;
    if (name != "." && name != "..") hostNames.emplace_back(name);
  }
  ::closedir(directory);
  std::sort(hostNames.begin(), hostNames.end());
  std::vector<std::string> dosNames = dosNamesOf(hostNames);
  listing.entries.reserve(hostNames.size());
  for (size_t i = 0; i < hostNames.size(); ++i) {
    addEntry(listing, std::move(hostNames[i]), std::move(dosNames[i]));
  }
  listing.byDosName.resize(listing.entries.size());
  for (uint32_t i = 0; i < listing.byDosName.size(); ++i) listing.byDosName[i] = i;
  std::sort(listing.byDosName.begin(), listing.byDosName.end(), [&](uint32_t a, uint32_t b) {
    return listing.entries[a].dosName < listing.entries[b].dosName;
  });
}

void describeEntry(HostEntry& entry, int directoryFd) {
  if (!entry.described) describeAt(directoryFd, entry);
}

void describeAll(HostListing& listing, int directoryFd) {
  if (listing.allDescribed) return;
  for (HostEntry& entry : listing.entries) describeEntry(entry, directoryFd);
  listing.allDescribed = true;
}

std::optional<size_t> findComponent(HostListing& listing, int directoryFd,
                                    std::string_view component, bool longNames) {
  const bool is83 = isName83(component);
  if (longNames || !is83) {
    if (const std::optional<size_t> own = findFoldedHostName(listing, directoryFd, component)) {
      return own;
    }
    if (longNames && !is83) return std::nullopt;
  }
  const std::string name = cutTo83(component);
  if (name.empty()) return std::nullopt;
  return findDosName(listing, directoryFd, name);
}

std::optional<size_t> findHostName(HostListing& listing, int directoryFd,
                                   std::string_view hostName) {
  if (listing.error == 0) {
    const auto found = std::lower_bound(
        listing.entries.begin(), listing.entries.end(), hostName,
        [](const HostEntry& entry, std::string_view name) { return entry.hostName < name; });
    if (found == listing.entries.end() || found->hostName != hostName) return std::nullopt;
    return static_cast<size_t>(found - listing.entries.begin());
  }
  for (size_t i = 0; i < listing.entries.size(); ++i) {
    if (listing.entries[i].hostName == hostName) return i;
  }
  const std::string name(hostName);
  if (name.empty() || name.find('/') != std::string::npos || !existsOnHost(directoryFd, name)) {
    return std::nullopt;
  }
  return addEntry(listing, name, naturalForm(name).value_or(aliasOf(name, 1)));
}

std::optional<FileIdentity> hostIdentity(const std::string& hostPath) {
  struct stat info {};
  if (::stat(hostPath.c_str(), &info) != 0) return std::nullopt;
  return identityOf(info);
}

}  // namespace trawl
