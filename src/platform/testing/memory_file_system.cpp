/*
 * Plays a DOS file system from maps keyed by full name. Each name that comes in is parsed against
 * the current drive and directories and rebuilt as such a key, so the spelling built here has to
 * match the keys a test fills in. findFirst gathers a directory's entries into a listing of its
 * own and stores that listing's number in the record; findNext then steps through the same listing
 * by the record's position. Opened files read straight from the stored strings.
 */
#include "platform/testing/memory_file_system.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/dos_path.h"
#include "platform/dos_wildcard.h"

namespace trawl {
namespace {

// Reads what the data holds at the moment of the read, so that a file that
// grows while it is read can be shown.
class MemoryFile : public InputFile {
 public:
  // The length is fixed at opening, while the data is held by reference: the string in files must
  // outlive this object, and bytes added to it later can still be read.
  MemoryFile(const std::string& data, bool unsized, size_t failAt)
      : data_(data), length_(unsized ? 0 : data.size()), failAt_(failAt) {}
  size_t read(std::span<char> buffer) override {
    const size_t end = std::min(data_.size(), failAt_);
    const size_t count = std::min(buffer.size(), end - std::min(offset_, end));
    std::copy_n(data_.data() + offset_, count, buffer.data());
    offset_ += count;
    // The failure shows only when a read comes up short at failAt_. With 10 bytes of data and
    // failAt_ 4, a buffer of 8 gets 4 bytes and sets the error; a buffer of 4 is filled without
    // one, and the next read gets 0 bytes and sets it.
    if (count < buffer.size() && offset_ == failAt_) failed_ = true;
    return count;
  }
  uint64_t length() const override { return length_; }
  std::string readError() const override { return failed_ ? "Input/output error" : ""; }
  bool readsAtOffsets() const override { return true; }
  // Leaves offset_ alone, so reads at offsets do not disturb the sequential ones.
  size_t readAt(uint64_t offset, std::span<char> buffer) override {
    const size_t end = std::min(data_.size(), failAt_);
    const size_t from = std::min(static_cast<size_t>(offset), end);
    const size_t count = std::min(buffer.size(), end - from);
    std::copy_n(data_.data() + from, count, buffer.data());
    if (count < buffer.size() && from + count == failAt_) failed_ = true;
    return count;
  }

 private:
  const std::string& data_;
  uint64_t length_;
  size_t failAt_;
  size_t offset_ = 0;
  std::atomic<bool> failed_ = false;  // set by the reads of any thread
};

// Each directory is its own object, told apart by its full name.
FileIdentity identityOf(const std::string& fullName) {
  return {1, std::hash<std::string>{}(fullName)};
}

}  // namespace

std::optional<DosPath> MemoryFileSystem::readName(std::string_view name) const {
  std::vector<std::string> current(26, "\\");
  // The low five bits of a letter give its place in the alphabet in either case: 'C' and 'c' both
  // give 3, hence index 2.
  for (const auto& [letter, directory] : workingDirectories)
    current[(letter & 0x1F) - 1] = directory;
  std::optional<DosPath> path = parseDosPath(name, (drive & 0x1F) - 1, current);
  if (path) {
    // The last part stays uncut, as it may be a pattern; openForReading cuts it itself.
    for (std::string& directory : path->directories) directory = cutTo83(directory);
  }
  return path;
}

std::unique_ptr<InputFile> MemoryFileSystem::openForReading(std::string_view dosName) {
  const std::optional<DosPath> path = readName(dosName);
  if (!path || path->last.empty()) return nullptr;
  std::string fullName = std::string(1, static_cast<char>('A' + path->drive)) + ":";
  for (const std::string& name : path->directories) fullName += "\\" + name;
  fullName += "\\" + cutTo83(path->last);
  const auto found = files.find(fullName);
  if (found == files.end()) return nullptr;
  const auto failure = readFailures.find(fullName);
  // SIZE_MAX stands for no failure, since the end of the data comes first.
  return std::make_unique<MemoryFile>(found->second, unsizedFiles.contains(fullName),
                                      failure == readFailures.end() ? SIZE_MAX : failure->second);
}

int MemoryFileSystem::findFirst(SearchRecord& record, std::string_view pattern, int mask) {
  // Cleared before any early return, so that a failed search does not leave the record on an older
  // listing.
  record = SearchRecord{};
  if (pattern.empty()) return kFileNotFound;
  const std::optional<DosPath> path = readName(pattern);
  if (!path || drives.find(static_cast<char>('A' + path->drive)) == std::string::npos) {
    return kPathNotFound;
  }
  if (path->last.empty()) return kFileNotFound;
  std::string directory = std::string(1, static_cast<char>('A' + path->drive)) + ":";
  for (const std::string& name : path->directories) directory += "\\" + name;
  // The closing backslash keeps C:\WORK2\A.TXT out of a listing of C:\WORK.
  const std::string prefix = directory + "\\";
  if (unlistable.contains(directory)) return kAccessDenied;

  // The entries of the directory, from every file and directory below it.
  std::map<std::string, Entry> entries;
  // A drive's root exists even with nothing in it; another directory must be found below.
  bool exists = path->directories.empty();
  auto addBelow = [&](const std::string& fullName, bool isFile) {
    if (fullName.compare(0, prefix.size(), prefix) != 0) return;
    exists = true;
    // For C:\WORK the prefix has 8 characters. C:\WORK\SUB\A.TXT has its next backslash at 11,
    // which gives the directory SUB; C:\WORK\A.TXT has none, so substr takes the whole rest and
    // the entry is a file.
    const size_t end = fullName.find('\\', prefix.size());
    const std::string name = fullName.substr(prefix.size(), end - prefix.size());
    const std::string entryName = prefix + name;
    const bool entryIsFile = isFile && end == std::string::npos;
    const auto attribute = attributes.find(entryName);
    // Keyed by name, so a directory that holds several files is listed once.
    entries[name] = {
        name,
        attribute != attributes.end() ? attribute->second : (entryIsFile ? kArchive : kDirectory),
        identityOf(entryName)};
  };
  for (const auto& [name, content] : files) addBelow(name, true);
  for (const std::string& name : directories) {
    if (name == directory) exists = true;
    addBelow(name, false);
  }
  if (!exists) return kPathNotFound;

  std::vector<Entry> listing;
  if (!path->directories.empty()) {
    listing.push_back({".", kDirectory, identityOf(directory)});
    listing.push_back({"..", kDirectory, {}});
  }
  for (auto& [name, entry] : entries) listing.push_back(std::move(entry));
  // Listings are kept and numbered from 1, which leaves 0 to mean no search. Searches can
  // therefore be nested, and later changes to files do not alter one already begun.
  listings_.push_back(std::move(listing));
  const NameForm form = patternForm(path->last);
  record.directory = listings_.size();
  record.directoryIdentity = identityOf(directory);
  record.pattern.assign(form.begin(), form.end());
  record.mask = mask;
  record.dotEntries = !path->directories.empty();
  return advance(record) ? kFound : kFileNotFound;
}

int MemoryFileSystem::findNext(SearchRecord& record) {
  if (record.directory == 0 || record.directory > listings_.size()) return kNoMoreEntries;
  return advance(record) ? kFound : kNoMoreEntries;
}

bool MemoryFileSystem::advance(SearchRecord& record) {
  const std::vector<Entry>& listing = listings_[record.directory - 1];
  NameForm pattern;
  std::copy_n(record.pattern.begin(), pattern.size(), pattern.begin());
  while (record.position < listing.size()) {
    // The position moves on before the test, so the next call resumes after the entry found here.
    const Entry& entry = listing[record.position++];
    if (formMatches(pattern, nameForm(entry.name)) && maskAdmits(record.mask, entry.attribute)) {
      record.entryName = entry.name;
      record.entryDosName = entry.name;
      record.entryAttribute = entry.attribute;
      record.entryIdentity = entry.identity;
      return true;
    }
  }
  return false;
}

void MemoryFileSystem::selectDrive(std::string_view letter) {
  if (letter.empty()) return;
  const char wanted = static_cast<char>('A' + (letter[0] & 0x1F) - 1);
  // A drive that does not exist leaves the current one selected.
  if (drives.find(wanted) != std::string::npos) drive = wanted;
}

std::string MemoryFileSystem::currentDirectory(std::string_view letter) const {
  const char named = letter.empty() ? drive : static_cast<char>('A' + (letter[0] & 0x1F) - 1);
  const auto found = workingDirectories.find(named);
  return found == workingDirectories.end() ? "\\" : found->second;
}

}  // namespace trawl
