#include "platform/posix_host_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace trawl {
namespace {

FileIdentity identityOf(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

}  // namespace

// Reads an entry relative to its open directory. Links are followed; a link
// whose target is missing is described by the link itself, and an entry
// gone since the directory was read counts as a system entry.
void describeHostEntry(HostEntry& entry, int directoryFd) {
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
  entry.identified = true;
}

bool hostEntryExists(int directoryFd, const std::string& hostName) {
  struct stat info {};
  return directoryFd >= 0 && hostName.find('/') == std::string::npos &&
         ::fstatat(directoryFd, hostName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

int searchResultOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case ENOMEM:
      return kInsufficientMemory;
    case EIO:
      return kGeneralFailure;
    default:
      return kAccessDenied;
  }
}

int listHostDirectory(int directoryFd, std::vector<std::string>& hostNames) {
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
  if (directory == nullptr) return searchResultOf(errno);
  while (const dirent* found = ::readdir(directory)) {
    const std::string_view name = found->d_name;
    if (name != "." && name != "..") hostNames.emplace_back(name);
  }
  ::closedir(directory);
  std::sort(hostNames.begin(), hostNames.end());
  return 0;
}

std::optional<FileIdentity> hostIdentity(const std::string& hostPath) {
  struct stat info {};
  if (::stat(hostPath.c_str(), &info) != 0) return std::nullopt;
  return identityOf(info);
}

}  // namespace trawl
