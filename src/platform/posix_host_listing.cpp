#include "platform/posix_host_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos_names.h"

namespace trawl {
namespace {

FileIdentity identityOf(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

// Reads an entry relative to an open directory, or by its whole path when
// directoryFd is AT_FDCWD. Links are followed; a link whose target is missing
// is described by the link itself, and an entry gone since the directory was
// read counts as a system entry.
void describeAt(int directoryFd, const std::string& path, HostEntry& entry) {
  struct stat info {};
  int attribute = 0;
  if (::fstatat(directoryFd, path.c_str(), &info, 0) != 0 &&
      ::fstatat(directoryFd, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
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

bool existsOnHost(const HostListing& listing, const std::string& hostName) {
  struct stat info {};
  const std::string path = listing.hostPath + "/" + hostName;
  return ::fstatat(AT_FDCWD, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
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

std::unique_ptr<HostListing> readHostListing(std::string hostPath, FileIdentity identity) {
  auto listing = std::make_unique<HostListing>();
  listing->hostPath = std::move(hostPath);
  listing->identity = identity;
  // Without search permission the entries' attributes cannot be read, so the
  // directory counts as one that cannot be listed.
  DIR* directory = ::access(listing->hostPath.c_str(), X_OK) == 0
                       ? ::opendir(listing->hostPath.c_str())
                       : nullptr;
  if (directory == nullptr) {
    listing->error = searchResultOf(errno);
    return listing;
  }
  std::vector<std::string> hostNames;
  while (const dirent* found = ::readdir(directory)) {
    const std::string_view name = found->d_name;
    if (name != "." && name != "..") hostNames.emplace_back(name);
  }
  ::closedir(directory);
  std::sort(hostNames.begin(), hostNames.end());
  std::vector<std::string> dosNames = dosNamesOf(hostNames);
  listing->entries.reserve(hostNames.size());
  for (size_t i = 0; i < hostNames.size(); ++i) {
    addEntry(*listing, std::move(hostNames[i]), std::move(dosNames[i]));
  }
  listing->byDosName.resize(listing->entries.size());
  for (uint32_t i = 0; i < listing->byDosName.size(); ++i) listing->byDosName[i] = i;
  std::sort(listing->byDosName.begin(), listing->byDosName.end(), [&](uint32_t a, uint32_t b) {
    return listing->entries[a].dosName < listing->entries[b].dosName;
  });
  return listing;
}

void describeEntry(const HostListing& listing, HostEntry& entry) {
  if (!entry.described) describeAt(AT_FDCWD, listing.hostPath + "/" + entry.hostName, entry);
}

void describeAll(HostListing& listing, int directoryFd) {
  if (listing.allDescribed) return;
  for (HostEntry& entry : listing.entries) {
    if (entry.described) continue;
    if (directoryFd >= 0) {
      describeAt(directoryFd, entry.hostName, entry);
    } else {
      describeEntry(listing, entry);
    }
  }
  listing.allDescribed = true;
}

std::optional<size_t> findDosName(HostListing& listing, std::string_view dosName) {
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
    if (existsOnHost(listing, candidate)) return addEntry(listing, candidate, std::string(dosName));
  }
  return std::nullopt;
}

std::optional<size_t> findHostName(HostListing& listing, std::string_view hostName) {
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
  if (!existsOnHost(listing, name)) return std::nullopt;
  return addEntry(listing, name, naturalForm(name).value_or(aliasOf(name, 1)));
}

std::optional<FileIdentity> hostIdentity(const std::string& hostPath) {
  struct stat info {};
  if (::stat(hostPath.c_str(), &info) != 0) return std::nullopt;
  return identityOf(info);
}

}  // namespace trawl
