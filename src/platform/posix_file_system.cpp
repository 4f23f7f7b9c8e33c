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
#include "platform/long_name_match.h"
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

// The path of the entries from a drive's root, by their DOS or host names.
std::string joinedPath(const std::vector<HostEntry>& entries, bool hostNames) {
  std::string text;
  for (const HostEntry& entry : entries)
    text += "\\" + (hostNames ? entry.hostName : entry.dosName);
  return text.empty() ? "\\" : text;
}

int driveNumber(std::string_view drive) {
  return (static_cast<unsigned char>(drive[0]) & 0x1F) - 1;
}

// Directories are reached by descriptor: without read permission where the
// host allows it, so that a directory that can be entered but not listed
// still gives access to its entries.
#ifdef O_PATH
constexpr int kReachDirectory = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kReachDirectory = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

void recordEntry(SearchRecord& record, const std::string& name, const std::string& dosName,
                 int attribute, FileIdentity identity) {
  record.entryName = name;
  record.entryDosName = dosName;
  record.entryAttribute = attribute;
  record.entryIdentity = identity;
}

}  // namespace

std::string realCurrentDirectory() {
  char resolved[PATH_MAX];
  return ::realpath(".", resolved) != nullptr ? std::string(resolved) : std::string("/");
}

PosixFileSystem::PosixFileSystem(const DriveMap& drives, const std::string& currentHostDirectory)
    : driveHosts_(drives.hostDirectory),
      currentDirectories_(26, "\\"),
      currentLongDirectories_(26, "\\") {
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
    if (const auto entries = entriesWithin(drive, currentHostDirectory)) {
      currentDirectories_[drive] = joinedPath(*entries, false);
      currentLongDirectories_[drive] = joinedPath(*entries, true);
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
        entriesWithin(outer, driveHosts_[inner]);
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
  if (openFd_ >= 0) ::close(openFd_);
  openListing_ = number;
  openFd_ = fd;
  return fd;
}

int PosixFileSystem::openDirectory(size_t number) {
  const HostListing& directory = listing(number);
  if (directory.parent == 0) return ::open(directory.rootPath.c_str(), kReachDirectory);
  const int parentFd = directoryFd(directory.parent);
  if (parentFd < 0) return -1;
  return ::openat(parentFd, directory.nameInParent.c_str(), kReachDirectory);
}

void PosixFileSystem::read(size_t number) {
  const int fd = openDirectory(number);
  readHostListing(listing(number), fd);
  if (openFd_ >= 0) ::close(openFd_);
  openListing_ = number;
  openFd_ = fd;
  readSinceRelease_ = true;
}

void PosixFileSystem::describe(size_t number, HostEntry& entry) {
  if (!entry.described) describeEntry(entry, directoryFd(number));
}

size_t PosixFileSystem::listingOf(size_t parent, const HostEntry& entry) {
  const auto key = std::make_pair(entry.identity.device, entry.identity.inode);
  const auto found = listingByIdentity_.find(key);
  if (found != listingByIdentity_.end()) return found->second;
  auto created = std::make_shared<HostListing>();
  created->parent = parent;
  created->nameInParent = entry.hostName;
  created->identity = entry.identity;
  const size_t number = ++lastListing_;
  listings_.emplace(number, std::move(created));
  listingByIdentity_.emplace(key, number);
  read(number);
  return number;
}

std::optional<size_t> PosixFileSystem::rootListing(int drive) {
  if (drive < 0 || drive >= 26 || driveHosts_[drive].empty()) return std::nullopt;
  if (rootListings_[drive] && isLive(*rootListings_[drive])) return rootListings_[drive];
  const std::optional<FileIdentity> identity = hostIdentity(driveHosts_[drive]);
  if (!identity) return std::nullopt;
  const auto key = std::make_pair(identity->device, identity->inode);
  size_t number = 0;
  if (const auto found = listingByIdentity_.find(key); found != listingByIdentity_.end()) {
    number = found->second;
  } else {
    auto created = std::make_shared<HostListing>();
    created->rootPath = driveHosts_[drive];
    created->identity = *identity;
    number = ++lastListing_;
    listings_.emplace(number, std::move(created));
    listingByIdentity_.emplace(key, number);
    read(number);
  }
  if (std::find(keptListings_.begin(), keptListings_.end(), number) == keptListings_.end()) {
    keptListings_.push_back(number);
  }
  rootListings_[drive] = number;
  return number;
}

void PosixFileSystem::keepWithParents(size_t number, std::set<size_t>& kept) const {
  while (number != 0 && isLive(number) && kept.insert(number).second) {
    number = listings_.at(number)->parent;
  }
}

void PosixFileSystem::releaseOutside(const std::vector<size_t>& branch) {
  readSinceRelease_ = false;
  std::set<size_t> kept;
  for (const size_t number : keptListings_) keepWithParents(number, kept);
  for (const size_t number : branch) keepWithParents(number, kept);
  for (const auto& [number, held] : listings_) {
    if (held.use_count() > 1 ||
        keptIdentities_.count({held->identity.device, held->identity.inode}) != 0) {
      keepWithParents(number, kept);
    }
  }
  for (auto it = listings_.begin(); it != listings_.end();) {
    if (kept.count(it->first) != 0) {
      ++it;
      continue;
    }
    const FileIdentity identity = it->second->identity;
    listingByIdentity_.erase(std::make_pair(identity.device, identity.inode));
    if (openListing_ == it->first) {
      if (openFd_ >= 0) ::close(openFd_);
      openListing_ = 0;
      openFd_ = -1;
    }
    if (lastNamed_.listing == it->first) lastNamed_ = {};
    it = listings_.erase(it);
  }
}

const std::string& PosixFileSystem::shown(const HostEntry& entry) const {
  return longNames() ? entry.hostName : entry.dosName;
}

PosixFileSystem::Directory PosixFileSystem::directoryAt(
    int drive, const std::vector<std::string>& directories) {
  const std::optional<size_t> root = rootListing(drive);
  if (!root) return {0, kPathNotFound};
  std::vector<size_t> branch{*root};
  size_t current = *root;
  for (const std::string& name : directories) {
    HostListing& parent = listing(current);
    const int fd = parent.error != 0 ? directoryFd(current) : -1;
    const std::optional<size_t> index = findComponent(parent, fd, name, longNames());
    if (!index) return {0, kPathNotFound};
    HostEntry& entry = parent.entries[*index];
    describe(current, entry);
    if ((entry.attribute & kDirectory) == 0) return {0, kPathNotFound};
    current = listingOf(current, entry);
    branch.push_back(current);
  }
  if (readSinceRelease_) releaseOutside(branch);
  return {current, kFound};
}

std::optional<PosixFileSystem::Entry> PosixFileSystem::entryNamed(std::string_view dosName) {
  const std::string_view text = dosName.substr(0, dosName.find('\0'));
  // The directory part ends at the last separator.
  const size_t separator = text.find_last_of("\\/");
  const std::string_view directoryText =
      separator == std::string_view::npos ? std::string_view() : text.substr(0, separator + 1);
  size_t directoryListing = 0;
  std::string_view last;
  std::optional<DosPath> path;
  if (!directoryText.empty() && lastNamed_.listing != 0 && isLive(lastNamed_.listing) &&
      lastNamed_.drive == currentDrive_ && directoryText == lastNamed_.text) {
    directoryListing = lastNamed_.listing;
    last = text.substr(directoryText.size());
  } else {
    path = parseDosPath(text, currentDrive_,
                        longNames() ? currentLongDirectories_ : currentDirectories_);
    if (!path) return std::nullopt;
    const Directory directory = directoryAt(path->drive, path->directories);
    if (directory.result != kFound) return std::nullopt;
    directoryListing = directory.listing;
    last = path->last;
    if (!directoryText.empty()) {
      lastNamed_ = {std::string(directoryText), currentDrive_, directoryListing};
    }
  }
  if (last.empty() || last == "." || last == "..") return std::nullopt;
  HostListing& found = listing(directoryListing);
  const int fd = found.error != 0 ? directoryFd(directoryListing) : -1;
  const std::optional<size_t> index = findComponent(found, fd, last, longNames());
  if (!index) return std::nullopt;
  describe(directoryListing, found.entries[*index]);
  return Entry{directoryListing, *index};
}

std::optional<std::vector<HostEntry>> PosixFileSystem::entriesWithin(int drive,
                                                                     const std::string& realPath) {
  if (!isInside(driveHosts_[drive], realPath)) return std::nullopt;
  const std::optional<size_t> root = rootListing(drive);
  if (!root) return std::nullopt;
  const std::vector<std::string> hostNames = hostComponents(driveHosts_[drive], realPath);
  std::vector<HostEntry> entries;
  size_t current = *root;
  for (size_t i = 0; i < hostNames.size(); ++i) {
    HostListing& parent = listing(current);
    const int fd = parent.error != 0 ? directoryFd(current) : -1;
    const std::optional<size_t> index = findHostName(parent, fd, hostNames[i]);
    if (!index) return std::nullopt;
    HostEntry& entry = parent.entries[*index];
    describe(current, entry);
    entries.push_back(entry);
    if (i + 1 == hostNames.size()) {
      // The directory named last is kept too, once it is read.
      if ((entry.attribute & kDirectory) != 0) {
        keptIdentities_.emplace(entry.identity.device, entry.identity.inode);
      }
      break;
    }
    if ((entry.attribute & kDirectory) == 0) return std::nullopt;
    current = listingOf(current, entry);
    if (std::find(keptListings_.begin(), keptListings_.end(), current) == keptListings_.end()) {
      keptListings_.push_back(current);
    }
  }
  return entries;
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
  const auto entries = entriesWithin(best, real);
  if (!entries) return {};
  return std::string(1, static_cast<char>('A' + best)) + ":" + joinedPath(*entries, false);
}

std::unique_ptr<InputFile> PosixFileSystem::openForReading(std::string_view dosName) {
  const std::optional<Entry> found = entryNamed(dosName);
  if (!found) return nullptr;
  const HostEntry& entry = listing(found->listing).entries[found->index];
  if ((entry.attribute & (kDirectory | kSystem)) != 0) return nullptr;
  const int heldOpen = directoryFd(found->listing);
  if (heldOpen < 0) return nullptr;
  return openHostFileForReading(heldOpen, entry.hostName);
}

int PosixFileSystem::findFirst(SearchRecord& record, std::string_view pattern, int mask) {
  record = SearchRecord{};
  if (pattern.substr(0, pattern.find('\0')).empty()) return kFileNotFound;
  const std::optional<DosPath> path = parseDosPath(
      pattern, currentDrive_, longNames() ? currentLongDirectories_ : currentDirectories_);
  if (!path) return kPathNotFound;
  if (path->last.empty()) return kFileNotFound;
  const Directory directory = directoryAt(path->drive, path->directories);
  if (directory.result != kFound) return directory.result;
  HostListing& searched = listing(directory.listing);
  const NameForm form = patternForm(path->last);
  record.directory = directory.listing;
  record.directoryIdentity = searched.identity;
  record.pattern.assign(form.begin(), form.end());
  if (longNames()) record.longPattern = path->last;
  record.mask = mask;
  record.dotEntries = !path->directories.empty();
  if (longNames() ? hasLongWildcard(path->last) : hasWildcard(form)) {
    if (searched.error != 0) return searched.error;
    if (!searched.allDescribed) describeAll(searched, directoryFd(directory.listing));
    record.directoryHold = listings_.at(directory.listing);
    return advance(record) ? kFound : kFileNotFound;
  }
  // A name without wildcards is looked up, not searched for.
  record.position = SIZE_MAX;
  if (path->last == "." || path->last == "..") {
    if (!record.dotEntries || !maskAdmits(mask, kDirectory)) return kFileNotFound;
    recordEntry(record, path->last, path->last, kDirectory,
                path->last == "." ? searched.identity : FileIdentity{});
    return kFound;
  }
  const int fd = searched.error != 0 ? directoryFd(directory.listing) : -1;
  const std::optional<size_t> index = findComponent(searched, fd, path->last, longNames());
  if (!index) return kFileNotFound;
  HostEntry& entry = searched.entries[*index];
  describe(directory.listing, entry);
  if (!maskAdmits(mask, entry.attribute)) return kFileNotFound;
  recordEntry(record, shown(entry), entry.dosName, entry.attribute, entry.identity);
  return kFound;
}

int PosixFileSystem::findNext(SearchRecord& record) {
  if (record.directory == 0 || !isLive(record.directory)) return kNoMoreEntries;
  return advance(record) ? kFound : kNoMoreEntries;
}

bool PosixFileSystem::advance(SearchRecord& record) {
  HostListing& searched = listing(record.directory);
  const size_t dots = record.dotEntries ? 2 : 0;
  const size_t total = searched.entries.size() + dots;
  NameForm pattern;
  std::copy_n(record.pattern.begin(), pattern.size(), pattern.begin());
  auto matches = [&](const std::string& name, const std::string& dosName) {
    if (!longNames()) return formMatches(pattern, nameForm(dosName));
    return matchLongName(record.longPattern, name) || matchLongName(record.longPattern, dosName);
  };
  for (size_t position = record.position; position < total; ++position) {
    if (position < dots) {
      const std::string name = position == 0 ? "." : "..";
      if (!matches(name, name) || !maskAdmits(record.mask, kDirectory)) continue;
      recordEntry(record, name, name, kDirectory,
                  position == 0 ? searched.identity : FileIdentity{});
    } else {
      HostEntry& entry = searched.entries[position - dots];
      if (!matches(entry.hostName, entry.dosName)) continue;
      describe(record.directory, entry);
      if (!maskAdmits(record.mask, entry.attribute)) continue;
      recordEntry(record, shown(entry), entry.dosName, entry.attribute, entry.identity);
    }
    record.position = position + 1;
    return true;
  }
  record.position = total;
  record.directoryHold.reset();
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
  return longNames() ? currentLongDirectories_[number] : currentDirectories_[number];
}

}  // namespace trawl
