#include "platform/windows_file_system.h"

#include <windows.h>

#include <algorithm>

#include "core/upper_case.h"
#include "platform/dos_path.h"
#include "platform/dos_wildcard.h"
#include "platform/long_name_match.h"
#include "platform/windows_input_file.h"
#include "platform/windows_text.h"

namespace trawl {
namespace {

std::string rootOf(int drive) { return std::string(1, static_cast<char>('A' + drive)) + ":\\"; }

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

std::string joinedPath(const std::vector<WindowsEntry>& entries, bool hostNames) {
  std::string text;
  for (const WindowsEntry& entry : entries) {
    text += "\\" + (hostNames ? entry.hostName : entry.dosName);
  }
  return text.empty() ? "\\" : text;
}

// The full form of a host path, its separators all '\'; empty on failure.
std::string fullHostPath(const std::string& path) {
  std::wstring wide = wideOf(path);
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return {};
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return {};
  full.resize(written);
  return utf8Of(full);
}

void recordEntry(SearchRecord& record, const std::string& name, const std::string& dosName,
                 int attribute, FileIdentity identity) {
  record.entryName = name;
  record.entryDosName = dosName;
  record.entryAttribute = attribute;
  record.entryIdentity = identity;
}

}  // namespace

WindowsFileSystem::WindowsFileSystem()
    : currentDirectories_(26, "\\"), currentLongDirectories_(26, "\\") {
  const DWORD drives = GetLogicalDrives();
  for (int drive = 0; drive < 26; ++drive) driveExists_[drive] = (drives >> drive) & 1;
  const int current = driveOfPath(fullHostPath("."));
  if (current >= 0 && driveExists_[current]) {
    currentDrive_ = current;
  } else {
    const auto first = std::find(driveExists_.begin(), driveExists_.end(), true);
    if (first != driveExists_.end() && !driveExists_[2]) {
      currentDrive_ = static_cast<int>(first - driveExists_.begin());
    }
  }
  // Each drive's current directory: the process's own for its drive, the one
  // the environment keeps for every other (GetFullPathName of "X:"). Only
  // the current drive is read at once; listing a removable drive could wait
  // for it.
  const std::string currentPath = fullHostPath(".");
  if (driveOfPath(currentPath) == currentDrive_) {
    setCurrentDirectory(currentDrive_, currentPath);
  }
  for (int drive = 0; drive < 26; ++drive) {
    if (drive == currentDrive_ || !driveExists_[drive]) continue;
    const std::wstring name = {static_cast<wchar_t>(L'A' + drive), L':', L'\0'};
    const UINT type = GetDriveTypeW(wideOf(rootOf(drive)).c_str());
    if (type != DRIVE_FIXED && type != DRIVE_REMOTE && type != DRIVE_RAMDISK) continue;
    const std::string path = fullHostPath(std::string(1, static_cast<char>('A' + drive)) + ":");
    if (driveOfPath(path) != drive) continue;
    setCurrentDirectory(drive, path);
  }
}

void WindowsFileSystem::setCurrentDirectory(int drive, const std::string& fullPath) {
  if (const auto entries = entriesWithin(drive, fullPath)) {
    currentDirectories_[drive] = joinedPath(*entries, false);
    currentLongDirectories_[drive] = joinedPath(*entries, true);
  }
}

const std::string& WindowsFileSystem::shown(const WindowsEntry& entry) const {
  return longNames() ? entry.hostName : entry.dosName;
}

const std::vector<std::string>& WindowsFileSystem::currentDirectories() const {
  return longNames() ? currentLongDirectories_ : currentDirectories_;
}

size_t WindowsFileSystem::listingOf(FileIdentity identity, const std::string& hostPath) {
  const auto key = std::make_pair(identity.device, identity.inode);
  const auto found = listingByIdentity_.find(key);
  if (found != listingByIdentity_.end()) return found->second;
  listings_.push_back(readWindowsListing(hostPath, identity));
  listingByIdentity_.emplace(key, listings_.size());
  return listings_.size();
}

std::optional<size_t> WindowsFileSystem::rootListing(int drive) {
  if (drive < 0 || drive >= 26 || !driveExists_[drive]) return std::nullopt;
  if (!rootListings_[drive]) {
    const std::optional<FileIdentity> identity = directoryIdentity(rootOf(drive));
    if (!identity) return std::nullopt;
    rootListings_[drive] = listingOf(*identity, rootOf(drive));
  }
  return rootListings_[drive];
}

WindowsFileSystem::Directory WindowsFileSystem::directoryAt(
    int drive, const std::vector<std::string>& directories) {
  const std::optional<size_t> root = rootListing(drive);
  if (!root) return {0, kPathNotFound};
  size_t current = *root;
  for (const std::string& name : directories) {
    WindowsListing& parent = listing(current);
    const std::optional<size_t> index = findComponent(parent, name, longNames());
    if (!index) return {0, kPathNotFound};
    WindowsEntry& entry = parent.entries[*index];
    describeEntry(parent, entry);
    if ((entry.attribute & kDirectory) == 0) return {0, kPathNotFound};
    current = listingOf(identityOf(parent, entry), hostPathBelow(parent.hostPath, entry.hostName));
  }
  return {current, kFound};
}

std::optional<WindowsFileSystem::Entry> WindowsFileSystem::entryNamed(std::string_view dosName) {
  const std::optional<DosPath> path = parseDosPath(dosName, currentDrive_, currentDirectories());
  if (!path) return std::nullopt;
  const Directory directory = directoryAt(path->drive, path->directories);
  if (directory.result != kFound) return std::nullopt;
  if (path->last.empty() || path->last == "." || path->last == "..") return std::nullopt;
  WindowsListing& found = listing(directory.listing);
  const std::optional<size_t> index = findComponent(found, path->last, longNames());
  if (!index) return std::nullopt;
  describeEntry(found, found.entries[*index]);
  return Entry{directory.listing, *index};
}

std::optional<std::vector<WindowsEntry>> WindowsFileSystem::entriesWithin(
    int drive, const std::string& fullPath) {
  const std::optional<size_t> root = rootListing(drive);
  if (!root) return std::nullopt;
  const std::vector<std::string> hostNames = componentsBelowRoot(fullPath);
  std::vector<WindowsEntry> entries;
  size_t current = *root;
  for (size_t i = 0; i < hostNames.size(); ++i) {
    WindowsListing& parent = listing(current);
    const std::optional<size_t> index = findHostName(parent, hostNames[i]);
    if (!index) return std::nullopt;
    WindowsEntry& entry = parent.entries[*index];
    describeEntry(parent, entry);
    entries.push_back(entry);
    if (i + 1 == hostNames.size()) break;
    if ((entry.attribute & kDirectory) == 0) return std::nullopt;
    current = listingOf(identityOf(parent, entry), hostPathBelow(parent.hostPath, entry.hostName));
  }
  return entries;
}

std::string WindowsFileSystem::dosPathOf(const std::string& hostPath) {
  const std::string full = fullHostPath(hostPath);
  const int drive = driveOfPath(full);
  if (drive < 0 || !driveExists_[drive]) return {};
  const auto entries = entriesWithin(drive, full);
  if (!entries) return {};
  return std::string(1, static_cast<char>('A' + drive)) + ":" + joinedPath(*entries, false);
}

std::unique_ptr<InputFile> WindowsFileSystem::openForReading(std::string_view dosName) {
  const std::optional<Entry> found = entryNamed(dosName);
  if (!found) return nullptr;
  const WindowsListing& directory = listing(found->listing);
  const WindowsEntry& entry = directory.entries[found->index];
  if ((entry.attribute & kDirectory) != 0) return nullptr;
  return openWindowsFileForReading(hostPathBelow(directory.hostPath, entry.hostName));
}

int WindowsFileSystem::findFirst(SearchRecord& record, std::string_view pattern, int mask) {
  record = SearchRecord{};
  if (pattern.substr(0, pattern.find('\0')).empty()) return kFileNotFound;
  const std::optional<DosPath> path = parseDosPath(pattern, currentDrive_, currentDirectories());
  if (!path) return kPathNotFound;
  if (path->last.empty()) return kFileNotFound;
  const Directory directory = directoryAt(path->drive, path->directories);
  if (directory.result != kFound) return directory.result;
  WindowsListing& searched = listing(directory.listing);
  const NameForm form = patternForm(path->last);
  record.directory = directory.listing;
  record.directoryIdentity = searched.identity;
  record.pattern.assign(form.begin(), form.end());
  if (longNames()) record.longPattern = path->last;
  record.mask = mask;
  record.dotEntries = !path->directories.empty();
  if (longNames() ? hasLongWildcard(path->last) : hasWildcard(form)) {
    if (searched.error != 0) return searched.error;
    return advance(record) ? kFound : kFileNotFound;
  }
  // A name without wildcards is looked up, not searched for.
  record.position = SIZE_MAX;
  const std::string& name = path->last;
  if (name == "." || name == "..") {
    if (!record.dotEntries || !maskAdmits(mask, kDirectory)) return kFileNotFound;
    recordEntry(record, name, name, kDirectory, name == "." ? searched.identity : FileIdentity{});
    return kFound;
  }
  const std::optional<size_t> index = findComponent(searched, name, longNames());
  if (!index) return kFileNotFound;
  WindowsEntry& entry = searched.entries[*index];
  describeEntry(searched, entry);
  if (!maskAdmits(mask, entry.attribute)) return kFileNotFound;
  const FileIdentity identity =
      (entry.attribute & kDirectory) != 0 ? identityOf(searched, entry) : FileIdentity{};
  recordEntry(record, shown(entry), entry.dosName, entry.attribute, identity);
  return kFound;
}

int WindowsFileSystem::findNext(SearchRecord& record) {
  if (record.directory == 0 || record.directory > listings_.size()) return kNoMoreEntries;
  return advance(record) ? kFound : kNoMoreEntries;
}

bool WindowsFileSystem::advance(SearchRecord& record) {
  WindowsListing& searched = listing(record.directory);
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
      WindowsEntry& entry = searched.entries[position - dots];
      if (!matches(entry.hostName, entry.dosName)) continue;
      describeEntry(searched, entry);
      if (!maskAdmits(record.mask, entry.attribute)) continue;
      const FileIdentity identity =
          (entry.attribute & kDirectory) != 0 ? identityOf(searched, entry) : FileIdentity{};
      recordEntry(record, shown(entry), entry.dosName, entry.attribute, identity);
    }
    record.position = position + 1;
    return true;
  }
  record.position = total;
  return false;
}

std::string WindowsFileSystem::currentDrive() const {
  return std::string(1, static_cast<char>('A' + currentDrive_));
}

void WindowsFileSystem::selectDrive(std::string_view drive) {
  if (drive.empty()) return;
  const int number = driveNumber(drive);
  if (number >= 0 && number < 26 && driveExists_[number]) currentDrive_ = number;
}

std::string WindowsFileSystem::currentDirectory(std::string_view drive) const {
  const int number = drive.empty() ? currentDrive_ : driveNumber(drive);
  if (number < 0 || number >= 26) return "\\";
  return currentDirectories()[number];
}

}  // namespace trawl
