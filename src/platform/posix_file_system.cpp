#include "platform/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/dos_path.h"
#include "platform/dos_wildcard.h"
#include "platform/posix_input_file.h"

namespace trawl {
namespace {

bool isInside(const std::string& directory, const std::string& path) {
  if (directory == "/") return !path.empty() && path[0] == '/';
  return path == directory ||
         (path.size() > directory.size() && path.compare(0, directory.size(), directory) == 0 &&
          path[directory.size()] == '/');
}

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

std::string joinedDosPath(const std::vector<std::string>& components) {
  std::string text;
  for (const std::string& component : components) text += "\\" + component;
  return text.empty() ? "\\" : text;
}

int driveNumber(std::string_view drive) {
  return (static_cast<unsigned char>(drive[0]) & 0x1F) - 1;
}

void recordEntry(SearchRecord& record, const std::string& name, int attribute,
                 FileIdentity identity) {
  record.entryName = name;
  record.entryAttribute = attribute;
  record.entryIdentity = identity;
}

}  // namespace

std::string realCurrentDirectory() {
  char resolved[PATH_MAX];
  return ::realpath(".", resolved) != nullptr ? std::string(resolved) : std::string("/");
}

PosixFileSystem::PosixFileSystem(const DriveMap& drives, const std::string& currentHostDirectory)
    : driveHosts_(drives.hostDirectory), currentDirectories_(26, "\\") {
  int lowest = -1;
  size_t longest = 0;
  int containing = -1;
  for (int drive = 0; drive < 26; ++drive) {
    const std::string& host = driveHosts_[drive];
    if (host.empty()) continue;
    if (lowest < 0) lowest = drive;
    if (!isInside(host, currentHostDirectory)) continue;
    if (containing < 0 || host.size() > longest) {
      containing = drive;
      longest = host.size();
    }
    if (const auto components = dosComponentsWithin(drive, currentHostDirectory)) {
      currentDirectories_[drive] = joinedDosPath(*components);
    }
  }
  if (containing >= 0) {
    currentDrive_ = containing;
  } else if (lowest >= 0) {
    currentDrive_ = lowest;
  }
  // A drive whose directory lies inside another drive is known there by
  // name, also where that directory cannot be listed.
  for (int inner = 0; inner < 26; ++inner) {
    for (int outer = 0; outer < 26; ++outer) {
      if (inner != outer && !driveHosts_[inner].empty() && !driveHosts_[outer].empty() &&
          isInside(driveHosts_[outer], driveHosts_[inner])) {
        dosComponentsWithin(outer, driveHosts_[inner]);
      }
    }
  }
}

PosixFileSystem::~PosixFileSystem() {
  if (openFd_ >= 0) ::close(openFd_);
}

int PosixFileSystem::directoryFd(size_t number) {
  if (number == openListing_) return openFd_;
  if (openFd_ >= 0) ::close(openFd_);
  openListing_ = number;
  openFd_ = ::open(listing(number).hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return openFd_;
}

size_t PosixFileSystem::listingOf(FileIdentity identity, const std::string& hostPath) {
  const auto key = std::make_pair(identity.device, identity.inode);
  const auto found = listingByIdentity_.find(key);
  if (found != listingByIdentity_.end()) return found->second;
  listings_.push_back(readHostListing(hostPath, identity));
  listingByIdentity_.emplace(key, listings_.size());
  return listings_.size();
}

std::optional<size_t> PosixFileSystem::rootListing(int drive) {
  if (drive < 0 || drive >= 26 || driveHosts_[drive].empty()) return std::nullopt;
  if (!rootListings_[drive]) {
    const std::optional<FileIdentity> identity = hostIdentity(driveHosts_[drive]);
    if (!identity) return std::nullopt;
    rootListings_[drive] = listingOf(*identity, driveHosts_[drive]);
  }
  return rootListings_[drive];
}

PosixFileSystem::Directory PosixFileSystem::directoryAt(
    int drive, const std::vector<std::string>& directories) {
  const std::optional<size_t> root = rootListing(drive);
  if (!root) return {0, kPathNotFound};
  size_t current = *root;
  for (const std::string& name : directories) {
    HostListing& parent = listing(current);
    const std::optional<size_t> index = findDosName(parent, name);
    if (!index) return {0, kPathNotFound};
    HostEntry& entry = parent.entries[*index];
    describeEntry(parent, entry);
    if ((entry.attribute & kDirectory) == 0) return {0, kPathNotFound};
    current = listingOf(entry.identity, parent.hostPath + "/" + entry.hostName);
  }
  return {current, kFound};
}

std::optional<PosixFileSystem::Entry> PosixFileSystem::entryNamed(std::string_view dosName) {
  const std::string_view text = dosName.substr(0, dosName.find('\0'));
  // The directory part ends at the last separator. Upper-casing changes no
  // separator and makes none, so it is the part the whole name is read with.
  const size_t separator = text.find_last_of("\\/");
  const std::string_view directoryText =
      separator == std::string_view::npos ? std::string_view() : text.substr(0, separator + 1);
  size_t directoryListing = 0;
  std::string_view last;
  std::optional<DosPath> path;
  if (!directoryText.empty() && lastNamed_.listing != 0 && lastNamed_.drive == currentDrive_ &&
      directoryText == lastNamed_.text) {
    directoryListing = lastNamed_.listing;
    last = text.substr(directoryText.size());
  } else {
    path = parseDosPath(text, currentDrive_, currentDirectories_);
    if (!path) return std::nullopt;
    const Directory directory = directoryAt(path->drive, path->directories);
    if (directory.result != kFound) return std::nullopt;
    directoryListing = directory.listing;
    last = path->last;
    if (!directoryText.empty()) {
      lastNamed_ = {std::string(directoryText), currentDrive_, directoryListing};
    }
  }
  const std::string name = cutTo83(last);
  if (name.empty()) return std::nullopt;
  HostListing& found = listing(directoryListing);
  const std::optional<size_t> index = findDosName(found, name);
  if (!index) return std::nullopt;
  describeEntry(found, found.entries[*index]);
  return Entry{directoryListing, *index};
}

std::optional<std::vector<std::string>> PosixFileSystem::dosComponentsWithin(
    int drive, const std::string& realPath) {
  if (!isInside(driveHosts_[drive], realPath)) return std::nullopt;
  const std::optional<size_t> root = rootListing(drive);
  if (!root) return std::nullopt;
  const std::vector<std::string> hostNames = hostComponents(driveHosts_[drive], realPath);
  std::vector<std::string> dosNames;
  size_t current = *root;
  for (size_t i = 0; i < hostNames.size(); ++i) {
    HostListing& parent = listing(current);
    const std::optional<size_t> index = findHostName(parent, hostNames[i]);
    if (!index) return std::nullopt;
    HostEntry& entry = parent.entries[*index];
    describeEntry(parent, entry);
    dosNames.push_back(entry.dosName);
    if (i + 1 == hostNames.size()) break;
    if ((entry.attribute & kDirectory) == 0) return std::nullopt;
    current = listingOf(entry.identity, parent.hostPath + "/" + entry.hostName);
  }
  return dosNames;
}

std::string PosixFileSystem::drivePathOf(const std::string& hostPath) const {
  char resolved[PATH_MAX];
  if (::realpath(hostPath.c_str(), resolved) == nullptr) return {};
  return trawl::drivePathOf(DriveMap{driveHosts_}, resolved);
}

std::string PosixFileSystem::dosPathOf(const std::string& hostPath) {
  char resolved[PATH_MAX];
  if (::realpath(hostPath.c_str(), resolved) == nullptr) return {};
  const std::string real = resolved;
  int best = -1;
  for (int drive = 0; drive < 26; ++drive) {
    const std::string& host = driveHosts_[drive];
    if (!host.empty() && isInside(host, real) &&
        (best < 0 || host.size() > driveHosts_[best].size())) {
      best = drive;
    }
  }
  if (best < 0) return {};
  const auto components = dosComponentsWithin(best, real);
  if (!components) return {};
  return std::string(1, static_cast<char>('A' + best)) + ":" + joinedDosPath(*components);
}

std::unique_ptr<InputFile> PosixFileSystem::openForReading(std::string_view dosName) {
  const std::optional<Entry> found = entryNamed(dosName);
  if (!found) return nullptr;
  const HostListing& directory = listing(found->listing);
  const HostEntry& entry = directory.entries[found->index];
  if ((entry.attribute & (kDirectory | kSystem)) != 0) return nullptr;
  const int heldOpen = directoryFd(found->listing);
  if (heldOpen < 0) {
    return openHostFileForReading(AT_FDCWD, directory.hostPath + "/" + entry.hostName);
  }
  return openHostFileForReading(heldOpen, entry.hostName);
}

int PosixFileSystem::findFirst(SearchRecord& record, std::string_view pattern, int mask) {
  record = SearchRecord{};
  if (pattern.substr(0, pattern.find('\0')).empty()) return kFileNotFound;
  const std::optional<DosPath> path = parseDosPath(pattern, currentDrive_, currentDirectories_);
  if (!path) return kPathNotFound;
  if (path->last.empty()) return kFileNotFound;
  const Directory directory = directoryAt(path->drive, path->directories);
  if (directory.result != kFound) return directory.result;
  HostListing& searched = listing(directory.listing);
  const NameForm form = patternForm(path->last);
  record.directory = directory.listing;
  record.directoryIdentity = searched.identity;
  record.pattern.assign(form.begin(), form.end());
  record.mask = mask;
  record.dotEntries = !path->directories.empty();
  if (hasWildcard(form)) {
    if (searched.error != 0) return searched.error;
    if (!searched.allDescribed) describeAll(searched, directoryFd(directory.listing));
    return advance(record) ? kFound : kFileNotFound;
  }
  // A name without wildcards is looked up, not searched for.
  record.position = SIZE_MAX;
  const std::string name = nameOfForm(form);
  if (name == "." || name == "..") {
    if (!record.dotEntries || !maskAdmits(mask, kDirectory)) return kFileNotFound;
    recordEntry(record, name, kDirectory, name == "." ? searched.identity : FileIdentity{});
    return kFound;
  }
  const std::optional<size_t> index = findDosName(searched, name);
  if (!index) return kFileNotFound;
  HostEntry& entry = searched.entries[*index];
  describeEntry(searched, entry);
  if (!maskAdmits(mask, entry.attribute)) return kFileNotFound;
  recordEntry(record, entry.dosName, entry.attribute, entry.identity);
  return kFound;
}

int PosixFileSystem::findNext(SearchRecord& record) {
  if (record.directory == 0 || record.directory > listings_.size()) return kNoMoreEntries;
  return advance(record) ? kFound : kNoMoreEntries;
}

bool PosixFileSystem::advance(SearchRecord& record) {
  HostListing& searched = listing(record.directory);
  const size_t dots = record.dotEntries ? 2 : 0;
  const size_t total = searched.entries.size() + dots;
  NameForm pattern;
  std::copy_n(record.pattern.begin(), pattern.size(), pattern.begin());
  for (size_t position = record.position; position < total; ++position) {
    if (position < dots) {
      const std::string name = position == 0 ? "." : "..";
      if (!formMatches(pattern, nameForm(name)) || !maskAdmits(record.mask, kDirectory)) continue;
      recordEntry(record, name, kDirectory, position == 0 ? searched.identity : FileIdentity{});
    } else {
      HostEntry& entry = searched.entries[position - dots];
      if (!formMatches(pattern, nameForm(entry.dosName))) continue;
      describeEntry(searched, entry);
      if (!maskAdmits(record.mask, entry.attribute)) continue;
      recordEntry(record, entry.dosName, entry.attribute, entry.identity);
    }
    record.position = position + 1;
    return true;
  }
  record.position = total;
  return false;
}

std::string PosixFileSystem::currentDrive() const {
  return std::string(1, static_cast<char>('A' + currentDrive_));
}

void PosixFileSystem::selectDrive(std::string_view drive) {
  if (drive.empty()) return;
  const int number = driveNumber(drive);
  if (number >= 0 && number < 26 && !driveHosts_[number].empty()) currentDrive_ = number;
}

std::string PosixFileSystem::currentDirectory(std::string_view drive) const {
  const int number = drive.empty() ? currentDrive_ : driveNumber(drive);
  if (number < 0 || number >= 26) return "\\";
  return currentDirectories_[number];
}

}  // namespace trawl
