/*
 * Resolves DOS paths to numbered, cached listings of host directories and runs opens and searches
 * on them. A path is parsed, directoryAt walks it from the drive's root listing, and findComponent
 * picks the entry in each listing on the way. Listings are shared by device and inode, so a
 * directory reached by two routes is read once while it stays cached. Attributes and identities
 * are filled in lazily: describe must run before an entry's attribute is tested or identityOf is
 * called. After a walk that follows new reading, releaseOutside frees the listings that nothing
 * keeps.
 */
#include "platform/host_file_system.h"

#include <algorithm>
#include <climits>

#include "platform/dos_path.h"
#include "platform/dos_wildcard.h"
#include "platform/long_name_match.h"

namespace trawl {
namespace {

// The path of the entries from a drive's root, by their DOS or host names.
std::string joinedPath(const std::vector<HostEntry>& entries, bool hostNames) {
  // Entries usr and bin with DOS names USR and BIN give \USR\BIN; no entries at all give the root,
  // a single backslash.
  std::string text;
  for (const HostEntry& entry : entries)
    text += "\\" + (hostNames ? entry.hostName : entry.dosName);
  return text.empty() ? "\\" : text;
}

int driveNumber(std::string_view drive) {
  // Both 'C' and 'c' give 2. The result can range from -1 to 30, so callers check it against 0 to
  // 25, and the text must not be empty.
  return (static_cast<unsigned char>(drive[0]) & 0x1F) - 1;
}

void recordEntry(SearchRecord& record, const std::string& name, const std::string& dosName,
                 int attribute, FileIdentity identity) {
  record.entryName = name;
  record.entryDosName = dosName;
  record.entryAttribute = attribute;
  record.entryIdentity = identity;
}

}  // namespace

// Both current directory tables start at the root for all 26 letters, so they can be indexed by
// drive number without asking whether the drive exists.
HostFileSystem::HostFileSystem(const std::array<std::string, 26>& driveRoots, bool foldCase)
    : driveRoots_(driveRoots),
      foldCase_(foldCase),
      currentDirectories_(26, "\\"),
      currentLongDirectories_(26, "\\") {}

// The callback lets a name lookup ask the host about a single name in this listing. It captures
// this object and the number, not the listing itself.
HostNames HostFileSystem::namesOf(size_t number) {
  return {foldCase_, [this, number](const std::string& name) { return entryExists(number, name); }};
}

size_t HostFileSystem::addListing(std::shared_ptr<HostListing> created) {
  const auto key = std::make_pair(created->identity.device, created->identity.inode);
  // Numbers only grow and are not reused, so a number left in a search record or in lastNamed_
  // after its listing is freed fails isLive instead of meaning another directory.
  const size_t number = ++lastListing_;
  HostListing& added = *listings_.emplace(number, std::move(created)).first->second;
  listingByIdentity_.emplace(key, number);
  std::vector<std::string> hostNames;
  std::vector<int> attributes;
  // The listing is registered before it is read, because listDirectory receives just the number
  // and can reach the listing only through the table. A failed read stays cached with its error
  // code.
  added.error = listDirectory(number, hostNames, attributes);
  if (added.error == 0) nameHostListing(added, std::move(hostNames), attributes);
  readSinceRelease_ = true;
  return number;
}

void HostFileSystem::describe(size_t number, HostEntry& entry) {
  if (!entry.described) describeEntry(number, entry);
}

FileIdentity HostFileSystem::identityOf(size_t number, HostEntry& entry) {
  // Only directories are asked for here. A file keeps whatever identity its description supplied,
  // which may be the blank one.
  if (!entry.identified && (entry.attribute & kDirectory) != 0) {
    entry.identity = identifyDirectory(number, entry);
    entry.identified = true;
  }
  return entry.identity;
}

size_t HostFileSystem::listingOf(size_t parent, HostEntry& entry) {
  const FileIdentity identity = identityOf(parent, entry);
  // A directory already read through another name or link is reused. Its parent then remains the
  // one it was first reached from.
  const auto found = listingByIdentity_.find(std::make_pair(identity.device, identity.inode));
  if (found != listingByIdentity_.end()) return found->second;
  auto created = std::make_shared<HostListing>();
  created->parent = parent;
  created->nameInParent = entry.hostName;
  created->identity = identity;
  return addListing(std::move(created));
}

std::optional<size_t> HostFileSystem::rootListing(int drive) {
  if (drive < 0 || drive >= 26 || driveRoots_[drive].empty()) return std::nullopt;
  // The number is remembered per drive, so the host is asked for the root's identity only when no
  // live listing is known.
  if (rootListings_[drive] && isLive(*rootListings_[drive])) return rootListings_[drive];
  const std::optional<FileIdentity> identity = rootIdentity(driveRoots_[drive]);
  if (!identity) return std::nullopt;
  const auto key = std::make_pair(identity->device, identity->inode);
  size_t number = 0;
  // Two drives may share a root, or one drive's root may lie inside another and have been read
  // already; both cases reuse that listing.
  if (const auto found = listingByIdentity_.find(key); found != listingByIdentity_.end()) {
    number = found->second;
  } else {
    auto created = std::make_shared<HostListing>();
    created->rootPath = driveRoots_[drive];
    created->identity = *identity;
    number = addListing(std::move(created));
  }
  if (std::find(keptListings_.begin(), keptListings_.end(), number) == keptListings_.end()) {
    keptListings_.push_back(number);
  }
  rootListings_[drive] = number;
  return number;
}

void HostFileSystem::keepWithParents(size_t number, std::set<size_t>& kept) const {
  // Climbs towards the root and stops at the first number already in the set, since its parents
  // were added with it. If 9, 4 and 1 are kept, starting at 12 below 4 adds only 12. This also
  // ends the climb if parents ever form a loop.
  while (number != 0 && isLive(number) && kept.insert(number).second) {
    number = listings_.at(number)->parent;
  }
}

void HostFileSystem::releaseOutside(const std::vector<size_t>& branch) {
  readSinceRelease_ = false;
  std::set<size_t> kept;
  for (const size_t number : keptListings_) keepWithParents(number, kept);
  for (const size_t number : branch) keepWithParents(number, kept);
  for (const auto& [number, held] : listings_) {
    // The table itself owns one reference, so a count above 1 means that something else, such as
    // an open search's directoryHold, still uses the listing. The identity check covers
    // directories that entriesWithin named before they were read.
    if (held.use_count() > 1 ||
        keptIdentities_.count({held->identity.device, held->identity.inode}) != 0) {
      keepWithParents(number, kept);
    }
  }
  // Erasing starts only after the kept set is complete, so no listing goes while a kept one below
  // it still needs it as parent.
  for (auto it = listings_.begin(); it != listings_.end();) {
    if (kept.count(it->first) != 0) {
      ++it;
      continue;
    }
    const FileIdentity identity = it->second->identity;
    listingByIdentity_.erase(std::make_pair(identity.device, identity.inode));
    // The host implementation is told while the listing is still in the table. A remembered
    // directory with this number is dropped as well.
    forgetListing(it->first);
    if (lastNamed_.listing == it->first) lastNamed_ = {};
    it = listings_.erase(it);
  }
}

const std::string& HostFileSystem::shown(const HostEntry& entry) const {
  return longNames() ? entry.hostName : entry.dosName;
}

const std::vector<std::string>& HostFileSystem::currentDirectories() const {
  return longNames() ? currentLongDirectories_ : currentDirectories_;
}

HostFileSystem::Directory HostFileSystem::directoryAt(int drive,
                                                      const std::vector<std::string>& directories) {
  const std::optional<size_t> root = rootListing(drive);
  if (!root) return {0, kPathNotFound};
  std::vector<size_t> branch{*root};
  size_t current = *root;
  for (const std::string& name : directories) {
    HostListing& parent = listing(current);
    // Components are matched in the current view, which is why callers pass current directories
    // spelled for that same view.
    const std::optional<size_t> index = findComponent(parent, namesOf(current), name, longNames());
    if (!index) return {0, kPathNotFound};
    HostEntry& entry = parent.entries[*index];
    // The attribute is needed to refuse a file in the middle of a path, which gives kPathNotFound
    // just like a missing name.
    describe(current, entry);
    if ((entry.attribute & kDirectory) == 0) return {0, kPathNotFound};
    current = listingOf(current, entry);
    branch.push_back(current);
  }
  // Freeing waits until the walk is done, when the branch is complete; releasing earlier could
  // drop a listing just read. Walks served wholly from the cache skip the work.
  if (readSinceRelease_) releaseOutside(branch);
  return {current, kFound};
}

std::optional<HostFileSystem::Entry> HostFileSystem::entryNamed(std::string_view dosName) {
  // The name ends at the first NUL, if it holds one.
  const std::string_view text = dosName.substr(0, dosName.find('\0'));
  // The directory part ends at the last separator.
  const size_t separator = text.find_last_of("\\/");
  const std::string_view directoryText =
      separator == std::string_view::npos ? std::string_view() : text.substr(0, separator + 1);
  size_t directoryListing = 0;
  std::string_view last;
  std::optional<DosPath> path;
  // After C:\WORK\A.C, a request for C:\WORK\B.C has the same directory text and goes straight to
  // the remembered listing, without parsing or walking. The listing must still be live.
  if (!directoryText.empty() && lastNamed_.listing != 0 && isLive(lastNamed_.listing) &&
      lastNamed_.drive == currentDrive_ && directoryText == lastNamed_.text) {
    directoryListing = lastNamed_.listing;
    last = text.substr(directoryText.size());
  } else {
    path = parseDosPath(text, currentDrive_, currentDirectories());
    if (!path) return std::nullopt;
    const Directory directory = directoryAt(path->drive, path->directories);
    if (directory.result != kFound) return std::nullopt;
    directoryListing = directory.listing;
    last = path->last;
    // A name without a separator, such as C:A.TXT, is not remembered and is parsed against the
    // current directories each time.
    if (!directoryText.empty()) {
      lastNamed_ = {std::string(directoryText), currentDrive_, directoryListing};
    }
  }
  // These name a directory or nothing, never an entry of the listing, so callers get no result.
  if (last.empty() || last == "." || last == "..") return std::nullopt;
  HostListing& found = listing(directoryListing);
  const std::optional<size_t> index =
      findComponent(found, namesOf(directoryListing), last, longNames());
  if (!index) return std::nullopt;
  // Callers test the attribute of the returned entry, so it must be filled in here.
  describe(directoryListing, found.entries[*index]);
  return Entry{directoryListing, *index};
}

std::optional<std::vector<HostEntry>> HostFileSystem::entriesWithin(
    int drive, const std::vector<std::string>& hostNames) {
  const std::optional<size_t> root = rootListing(drive);
  if (!root) return std::nullopt;
  std::vector<HostEntry> entries;
  size_t current = *root;
  for (size_t i = 0; i < hostNames.size(); ++i) {
    HostListing& parent = listing(current);
    // Names here are host names, not DOS names, so this takes findHostName where the other walks
    // use findComponent.
    const std::optional<size_t> index = findHostName(parent, namesOf(current), hostNames[i]);
    if (!index) return std::nullopt;
    HostEntry& entry = parent.entries[*index];
    describe(current, entry);
    if (i + 1 == hostNames.size()) {
      // The directory named last is kept too, once it is read.
      if ((entry.attribute & kDirectory) != 0) {
        // Recording the identity avoids reading the last directory just to keep it. If a later
        // lookup reads it, releaseOutside recognises it by this pair.
        const FileIdentity identity = identityOf(current, entry);
        keptIdentities_.emplace(identity.device, identity.inode);
      }
      entries.push_back(entry);
      break;
    }
    entries.push_back(entry);
    // A file can only be the last name; with more names to follow the whole path fails.
    if ((entry.attribute & kDirectory) == 0) return std::nullopt;
    current = listingOf(current, entry);
    if (std::find(keptListings_.begin(), keptListings_.end(), current) == keptListings_.end()) {
      keptListings_.push_back(current);
    }
  }
  return entries;
}

void HostFileSystem::setCurrentDirectory(int drive, const std::vector<std::string>& hostNames) {
  // Both spellings are stored together so that either view finds its own. When the path does not
  // resolve, the old directory stays.
  if (const auto entries = entriesWithin(drive, hostNames)) {
    currentDirectories_[drive] = joinedPath(*entries, false);
    currentLongDirectories_[drive] = joinedPath(*entries, true);
  }
}

std::string HostFileSystem::dosPathWithin(int drive, const std::vector<std::string>& hostNames) {
  const auto entries = entriesWithin(drive, hostNames);
  if (!entries) return {};
  return std::string(1, static_cast<char>('A' + drive)) + ":" + joinedPath(*entries, false);
}

std::unique_ptr<InputFile> HostFileSystem::openForReading(std::string_view dosName) {
  const std::optional<Entry> found = entryNamed(dosName);
  if (!found) return nullptr;
  const HostEntry& entry = listing(found->listing).entries[found->index];
  // Directories are refused before the host is asked; whether anything else can be read is left to
  // openEntry.
  if ((entry.attribute & kDirectory) != 0) return nullptr;
  return openEntry(found->listing, entry);
}

int HostFileSystem::findFirst(SearchRecord& record, std::string_view pattern, int mask) {
  // Clearing the record also drops the hold of an earlier search in it, so that search's directory
  // can be freed.
  record = SearchRecord{};
  if (pattern.substr(0, pattern.find('\0')).empty()) return kFileNotFound;
  const std::optional<DosPath> path = parseDosPath(pattern, currentDrive_, currentDirectories());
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
  // A search in a drive's root has no "." and ".." entries; one in any directory below it does.
  record.dotEntries = !path->directories.empty();
  if (longNames() ? holdsWildcard(path->last) : hasWildcard(form)) {
    if (searched.error != 0) return searched.error;
    // All attributes are read before the first match is reported, and the flag spares later
    // searches of the same listing that pass.
    if (!searched.allDescribed) {
      for (HostEntry& entry : searched.entries) describe(directory.listing, entry);
      searched.allDescribed = true;
    }
    // The extra reference keeps the listing alive while the caller looks up names in other
    // directories between calls. It is taken before advance, which gives it up again if nothing
    // matches.
    record.directoryHold = listings_.at(directory.listing);
    return advance(record) ? kFound : kFileNotFound;
  }
  // A name without wildcards is looked up, not searched for.
  record.position = SIZE_MAX;
  // An exact name leaves the position at SIZE_MAX, so a following findNext finds nothing more. The
  // entry for "." carries this directory's identity, while ".." gets a blank one.
  if (path->last == "." || path->last == "..") {
    if (!record.dotEntries || !maskAdmits(mask, kDirectory)) return kFileNotFound;
    recordEntry(record, path->last, path->last, kDirectory,
                path->last == "." ? searched.identity : FileIdentity{});
    return kFound;
  }
  const std::optional<size_t> index =
      findComponent(searched, namesOf(directory.listing), path->last, longNames());
  if (!index) return kFileNotFound;
  HostEntry& entry = searched.entries[*index];
  describe(directory.listing, entry);
  // An entry that exists but is excluded by the mask is reported as not found, as in a wildcard
  // search.
  if (!maskAdmits(mask, entry.attribute)) return kFileNotFound;
  recordEntry(record, shown(entry), entry.dosName, entry.attribute,
              identityOf(directory.listing, entry));
  return kFound;
}

int HostFileSystem::findNext(SearchRecord& record) {
  // A record that never started a search has directory 0. One whose listing has been freed simply
  // ends.
  if (record.directory == 0 || !isLive(record.directory)) return kNoMoreEntries;
  return advance(record) ? kFound : kNoMoreEntries;
}

bool HostFileSystem::advance(SearchRecord& record) {
  HostListing& searched = listing(record.directory);
  // Positions count the two dot entries first where they exist: position 5 is then entries[3], but
  // entries[5] in a root.
  const size_t dots = record.dotEntries ? 2 : 0;
  const size_t total = searched.entries.size() + dots;
  NameForm pattern;
  // The stored pattern must hold a full NameForm. findFirst fills it whenever it sets the
  // directory number that findNext checks.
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
      // The name is compared first, so an entry that does not match costs no description.
      if (!matches(entry.hostName, entry.dosName)) continue;
      describe(record.directory, entry);
      if (!maskAdmits(record.mask, entry.attribute)) continue;
      recordEntry(record, shown(entry), entry.dosName, entry.attribute,
                  identityOf(record.directory, entry));
    }
    // The position moves past the match, so the next call resumes after it.
    record.position = position + 1;
    return true;
  }
  record.position = total;
  // The finished search lets go of its directory. A later findNext still reports the end, whether
  // the listing is gone or the position stands at its total.
  record.directoryHold.reset();
  return false;
}

std::string HostFileSystem::currentDrive() const {
  return std::string(1, static_cast<char>('A' + currentDrive_));
}

void HostFileSystem::selectDrive(std::string_view drive) {
  if (drive.empty()) return;
  const int number = driveNumber(drive);
  // An unusable letter changes nothing, so callers learn the outcome by reading currentDrive
  // afterwards.
  if (number >= 0 && number < 26 && !driveRoots_[number].empty()) currentDrive_ = number;
}

std::string HostFileSystem::currentDirectory(std::string_view drive) const {
  const int number = drive.empty() ? currentDrive_ : driveNumber(drive);
  // A letter outside the table is answered with the root instead of an error.
  if (number < 0 || number >= 26) return "\\";
  return currentDirectories()[number];
}

}  // namespace trawl
