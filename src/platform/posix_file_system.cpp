/*
 * Serves the DOS drives from host directories, opening each directory below a drive's root by its
 * own name from its parent's descriptor. One descriptor, openFd_, is held for the listing numbered
 * openListing_, and the two change together. Describing, checking and opening entries go through
 * directoryFd, so repeated work in one directory needs a single open. The constructor derives the
 * current drive and directories from the host's current directory.
 */
#include "platform/posix_file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/posix_host_listing.h"
#include "platform/posix_input_file.h"

namespace trawl {
namespace {

// The path must be the directory itself or lie inside it. For "/a" and "/a/b//c" the scan starts
// at 3 and gives b and c, skipping the empty part; a path equal to the directory gives none.
std::vector<std::string> hostComponents(const std::string& directory, const std::string& path) {
  std::vector<std::string> components;
  size_t start = directory == "/" ? 1 : directory.size() + 1;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) components.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

// Directories are reached by descriptor: without read permission where the
// host allows it, so that a directory that can be entered but not listed
// still gives access to its entries.
#ifdef O_PATH
constexpr int kReachDirectory = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
// Without O_PATH the open needs read permission, so a directory that can only be entered fails to
// open.
constexpr int kReachDirectory = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

}  // namespace

std::string realCurrentDirectory() {
  char resolved[PATH_MAX];
  return ::realpath(".", resolved) != nullptr ? std::string(resolved) : std::string("/");
}

PosixFileSystem::PosixFileSystem(const DriveMap& drives, const std::string& currentHostDirectory)
    : HostFileSystem(drives.hostDirectory, false) {
  int lowest = -1;
  size_t longest = 0;
  int containing = -1;
  for (int drive = 0; drive < 26; ++drive) {
    const std::string& host = driveRoots()[drive];
    if (host.empty()) continue;
    if (lowest < 0) lowest = drive;
    if (!isInside(host, currentHostDirectory)) continue;
    // The deepest root wins: with roots "/" and "/home", a current directory of "/home/x" selects
    // the drive of "/home", though both drives get a current directory. Of equal roots the first
    // drive stays.
    if (containing < 0 || host.size() > longest) {
      containing = drive;
      longest = host.size();
    }
    setCurrentDirectory(drive, hostComponents(host, currentHostDirectory));
  }
  if (containing >= 0) {
    setCurrentDrive(containing);
  } else if (lowest >= 0) {
    setCurrentDrive(lowest);
  }
  // A drive whose directory lies inside another drive is known there by
  // name, also where that directory cannot be listed.
  for (int inner = 0; inner < 26; ++inner) {
    for (int outer = 0; outer < 26; ++outer) {
      if (inner != outer && !driveRoots()[inner].empty() && !driveRoots()[outer].empty() &&
          isInside(driveRoots()[outer], driveRoots()[inner])) {
        entriesWithin(outer, hostComponents(driveRoots()[outer], driveRoots()[inner]));
      }
    }
  }
}

PosixFileSystem::~PosixFileSystem() {
  if (openFd_ >= 0) ::close(openFd_);
}

int PosixFileSystem::directoryFd(size_t number) {
  if (number == openListing_) return openFd_;
  const int fd = openDirectory(number);
  // The old descriptor is closed only after the open, because openDirectory may have just put the
  // parent's descriptor there and opened from it. A failed open is remembered as -1 and not
  // repeated while this listing stays the held one.
  if (openFd_ >= 0) ::close(openFd_);
  openListing_ = number;
  openFd_ = fd;
  return fd;
}

int PosixFileSystem::openDirectory(size_t number) {
  const HostListing& directory = listing(number);
  if (directory.parent == 0) return ::open(directory.rootPath.c_str(), kReachDirectory);
  // This calls back into directoryFd up to the drive's root, and each step down replaces the
  // descriptor held for the step above.
  const int parentFd = directoryFd(directory.parent);
  if (parentFd < 0) return -1;
  return ::openat(parentFd, directory.nameInParent.c_str(), kReachDirectory);
}

int PosixFileSystem::listDirectory(size_t number, std::vector<std::string>& hostNames,
                                   std::vector<int>&) {
  // The directory read is the one its entries are described from next.
  const int fd = openDirectory(number);
  const int result = listHostDirectory(fd, hostNames);
  if (openFd_ >= 0) ::close(openFd_);
  openListing_ = number;
  openFd_ = fd;
  return result;
}

void PosixFileSystem::describeEntry(size_t number, HostEntry& entry) {
  describeHostEntry(entry, directoryFd(number));
}

FileIdentity PosixFileSystem::identifyDirectory(size_t, const HostEntry& entry) {
  // Every entry described has its identity already.
  return entry.identity;
}

bool PosixFileSystem::entryExists(size_t number, const std::string& hostName) {
  return hostEntryExists(directoryFd(number), hostName);
}

std::unique_ptr<InputFile> PosixFileSystem::openEntry(size_t number, const HostEntry& entry) {
  // A system entry is no regular file: opening a device or a FIFO can block.
  if ((entry.attribute & kSystem) != 0) return nullptr;
  const int heldOpen = directoryFd(number);
  if (heldOpen < 0) return nullptr;
  return openHostFileForReading(heldOpen, entry.hostName);
}

std::optional<FileIdentity> PosixFileSystem::rootIdentity(const std::string& rootPath) {
  return hostIdentity(rootPath);
}

void PosixFileSystem::forgetListing(size_t number) {
  // A descriptor held for another listing stays open. Resetting the number as well keeps
  // directoryFd from answering with the closed descriptor.
  if (openListing_ != number) return;
  if (openFd_ >= 0) ::close(openFd_);
  openListing_ = 0;
  openFd_ = -1;
}

std::string PosixFileSystem::drivePathOf(const std::string& hostPath) const {
  char resolved[PATH_MAX];
  if (::realpath(hostPath.c_str(), resolved) == nullptr) return {};
  return trawl::drivePathOf(DriveMap{driveRoots()}, resolved);
}

std::string PosixFileSystem::dosPathOf(const std::string& hostPath) {
  char resolved[PATH_MAX];
  // Resolving links first makes the path comparable with the drive roots. A path that cannot be
  // resolved, or that no drive holds, gives an empty string.
  if (::realpath(hostPath.c_str(), resolved) == nullptr) return {};
  const std::string real = resolved;
  const int best = driveHolding(DriveMap{driveRoots()}, real);
  if (best < 0) return {};
  return dosPathWithin(best, hostComponents(driveRoots()[best], real));
}

}  // namespace trawl
