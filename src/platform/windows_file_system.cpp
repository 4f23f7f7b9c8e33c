/*
 * Supplies HostFileSystem with what it needs from Windows: drive roots, listings, attributes,
 * identities and open files. The base class names a directory by its listing number; hostPath
 * turns that into a host path by climbing the parents to a drive root, and the entry operations
 * append a name to it. One path is cached, and forgetListing drops it so that its number cannot
 * bring back an old path. The constructor settles the current drive first, since the directories
 * set after it depend on that choice.
 */
#include "platform/windows_file_system.h"

#include <windows.h>

#include <algorithm>
#include <functional>

#include "core/upper_case.h"
#include "platform/windows_host_listing.h"
#include "platform/windows_input_file.h"
#include "platform/windows_text.h"

namespace trawl {
namespace {

std::string rootOf(int drive) { return std::string(1, static_cast<char>('A' + drive)) + ":\\"; }

// The low five bits of a letter are the same in both cases: C and c give 3, so drive 2. The text
// must not be empty.
int driveNumber(std::string_view drive) {
  return (static_cast<unsigned char>(drive[0]) & 0x1F) - 1;
}

// The drive of a full host path like C:\WORK; -1 for any other path.
int driveOfPath(const std::string& path) {
  if (path.size() < 2 || path[1] != ':') return -1;
  const int drive = driveNumber(path);
  return drive >= 0 && drive < 26 ? drive : -1;
}

std::vector<std::string> componentsBelowRoot(const std::string& fullPath) {
  std::vector<std::string> components;
  size_t start = 2;
  while (start < fullPath.size()) {
    size_t end = fullPath.find('\\', start);
    if (end == std::string::npos) end = fullPath.size();
    if (end > start) components.push_back(fullPath.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

// The full form of a host path, its separators all '\'; empty on failure.
std::string fullHostPath(const std::string& path) {
  std::wstring wide = wideOf(path);
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  // Without a buffer the call returns the size with the closing null; the second call returns the
  // length without it. A second result that is not smaller means the path no longer fits, which
  // counts as failure.
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return {};
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return {};
  full.resize(written);
  return utf8Of(full);
}

// The root of every drive there is.
std::array<std::string, 26> driveRootsOfTheSystem() {
  std::array<std::string, 26> roots;
  const DWORD drives = GetLogicalDrives();
  for (int drive = 0; drive < 26; ++drive) {
    // Bit 0 stands for A:, so a mask of 12 gives C: and D:. The root of a missing drive stays
    // empty, which the code below uses as its test.
    if ((drives >> drive) & 1) roots[drive] = rootOf(drive);
  }
  return roots;
}

}  // namespace

WindowsFileSystem::WindowsFileSystem() : HostFileSystem(driveRootsOfTheSystem(), true) {
  const std::array<std::string, 26>& roots = driveRoots();
  const std::string currentPath = fullHostPath(".");
  const int current = driveOfPath(currentPath);
  if (current >= 0 && !roots[current].empty()) {
    setCurrentDrive(current);
  } else {
    const auto first = std::find_if(roots.begin(), roots.end(),
                                    [](const std::string& root) { return !root.empty(); });
    // Reached when the process's directory lies on no listed drive, such as a network path. The
    // first drive is chosen only if there is no C:; otherwise the base class's choice stays.
    if (first != roots.end() && roots[2].empty()) {
      setCurrentDrive(static_cast<int>(first - roots.begin()));
    }
  }
  // Each drive's current directory: the process's own for its drive, the one
  // the environment keeps for every other (GetFullPathName of "X:"). Only
  // the current drive is read at once; listing a removable drive could wait
  // for it.
  if (current == currentDriveNumber()) {
    setCurrentDirectory(currentDriveNumber(), componentsBelowRoot(currentPath));
  }
  for (int drive = 0; drive < 26; ++drive) {
    if (drive == currentDriveNumber() || roots[drive].empty()) continue;
    const UINT type = GetDriveTypeW(wideOf(rootOf(drive)).c_str());
    if (type != DRIVE_FIXED && type != DRIVE_REMOTE && type != DRIVE_RAMDISK) continue;
    const std::string path = fullHostPath(std::string(1, static_cast<char>('A' + drive)) + ":");
    // A failed lookup gives an empty path and so -1; that drive's current directory is then left
    // unset here.
    if (driveOfPath(path) != drive) continue;
    setCurrentDirectory(drive, componentsBelowRoot(path));
  }
}

std::string WindowsFileSystem::pathOf(size_t number) {
  const HostListing& directory = listing(number);
  // Parent 0 marks a drive's root, where the climb ends. For A in WORK on C: the calls return C:\,
  // then C:\WORK, then C:\WORK\A.
  if (directory.parent == 0) return directory.rootPath;
  return hostPathBelow(pathOf(directory.parent), directory.nameInParent);
}

const std::string& WindowsFileSystem::hostPath(size_t number) {
  // The reference returned is to the single cached path, so its text changes once another number
  // is asked for.
  if (number != pathListing_) {
    path_ = pathOf(number);
    pathListing_ = number;
  }
  return path_;
}

void WindowsFileSystem::forgetListing(size_t number) {
  if (number == pathListing_) pathListing_ = 0;
}

int WindowsFileSystem::listDirectory(size_t number, std::vector<std::string>& hostNames,
                                     std::vector<int>& attributes) {
  return listWindowsDirectory(hostPath(number), hostNames, attributes);
}

void WindowsFileSystem::describeEntry(size_t number, HostEntry& entry) {
  const std::optional<int> attribute =
      hostAttributeBits(hostPathBelow(hostPath(number), entry.hostName));
  // An entry gone since it was found counts as a system entry.
  entry.attribute = attribute.value_or(kArchive | kSystem);
  entry.described = true;
}

FileIdentity WindowsFileSystem::identifyDirectory(size_t number, const HostEntry& entry) {
  const std::string path = hostPathBelow(hostPath(number), entry.hostName);
  return directoryIdentity(path).value_or(
      FileIdentity{~uint64_t{0}, std::hash<std::string>{}(upperCase(path))});
}

bool WindowsFileSystem::entryExists(size_t number, const std::string& hostName) {
  // A name with a separator would reach into another directory, so it never counts as an entry of
  // this one.
  return hostName.find_first_of("\\/") == std::string::npos &&
         hostAttributeBits(hostPathBelow(hostPath(number), hostName));
}

std::unique_ptr<InputFile> WindowsFileSystem::openEntry(size_t number, const HostEntry& entry) {
  return openWindowsFileForReading(hostPathBelow(hostPath(number), entry.hostName));
}

std::optional<FileIdentity> WindowsFileSystem::rootIdentity(const std::string& rootPath) {
  return directoryIdentity(rootPath);
}

std::string WindowsFileSystem::dosPathOf(const std::string& hostPath) {
  const std::string full = fullHostPath(hostPath);
  const int drive = driveOfPath(full);
  // An empty full path gives drive -1, so a failed lookup ends here too.
  if (drive < 0 || driveRoots()[drive].empty()) return {};
  return dosPathWithin(drive, componentsBelowRoot(full));
}

}  // namespace trawl
