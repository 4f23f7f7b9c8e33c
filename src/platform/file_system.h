#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace trawl {

// A file open for binary reading.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to buffer.size() bytes; returns the count read, 0 at the end of
  // the file or when reading fails.
  virtual size_t read(std::span<char> buffer) = 0;
  // The length of the file when it was opened. Some files (those a system
  // makes up as they are read) tell 0 and still hold data.
  virtual uint64_t length() const = 0;
  // Once a read has given fewer bytes than asked for: the host's words for
  // the read error that stopped it, empty when there was none. Every read
  // after an error gives nothing.
  virtual std::string readError() const = 0;
  // Whether readAt reads: then parts of the file can be read at once, from
  // several threads, each from its own offset.
  virtual bool readsAtOffsets() const { return false; }
  // Reads up to buffer.size() bytes from offset on, without moving the
  // position of read; returns the count read, 0 at the end of the file or
  // when reading fails. A failed read is told by readError too, but does not
  // stop the reads of other offsets.
  virtual size_t readAt(uint64_t, std::span<char>) { return 0; }
};

// Attribute bits of a directory entry.
enum AttributeBit : int {
  kReadOnly = 0x01,
  kHidden = 0x02,
  kSystem = 0x04,
  kVolumeLabel = 0x08,
  kDirectory = 0x10,
  kArchive = 0x20,
};

// Result codes of the directory search.
enum SearchResult : int {
  kFound = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInsufficientMemory = 8,
  kNoMoreEntries = 18,
  kGeneralFailure = 31,
};

// Which object on the host an entry is, so that a directory reached under
// two names (through a link) is known to be the same one.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The state and result of one directory search. The caller owns it, so that
// several searches can be in progress at once, one per record.
struct SearchRecord {
  // The entry found last.
  int entryAttribute = 0;
  std::string entryName;     // its name in the view: the DOS name, or the long name
  std::string entryDosName;  // its DOS name, 8.3 form with its dot
  FileIdentity entryIdentity;
  // The directory being searched.
  FileIdentity directoryIdentity;

  // Where the search stands, kept by the file system that started it:
  // which of its directories (0: no search open), the next position in it,
  // the pattern in 8 + 3 form (and as given, for long names), the
  // attribute mask, and whether the directory has the "." and ".." entries.
  size_t directory = 0;
  size_t position = 0;
  std::string pattern;
  std::string longPattern;
  int mask = 0;
  bool dotEntries = false;
  // Keeps what the file system knows of the directory while the search is
  // open.
  std::shared_ptr<const void> directoryHold;
};

// Interface to the file system, seen as DOS drives and names. Abstract so it
// can be replaced by an in-memory file system in tests; the real
// implementation is PosixFileSystem.
//
// Every name handed to it is read as a DOS path: the drive letter and colon
// are optional, '/' counts as '\', a relative name counts from the current
// drive and its current directory. No service writes a message or ends the
// run; failures come back as results.
//
// The file system shows either the 8.3 view (names are DOS names) or the
// long-name view (names are the host names with their letter case, compared
// without regard to case; a component may also be given as its DOS name;
// patterns match by the long-name rules, the long and the DOS name alike).
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Chooses the view, once, before any name of the run is resolved by it.
  void showLongNames(bool on) { longNames_ = on; }
  bool longNames() const { return longNames_; }

  // The name under which the entry that a path without wildcards names is
  // shown in the view: its DOS name, or its long name; nothing when it
  // names no entry.
  std::optional<std::string> shownName(std::string_view path);

  // Opens a regular file by its DOS name; null when it cannot be opened.
  virtual std::unique_ptr<InputFile> openForReading(std::string_view dosName) = 0;

  // Starts a search of the directory and pattern that `pattern` names, for
  // the entries whose name matches it by the DOS wildcard rules: every
  // ordinary entry, and hidden, system and directory entries only when their
  // bit is in `mask`. Returns a SearchResult; on kFound the record holds the
  // first entry.
  virtual int findFirst(SearchRecord& record, std::string_view pattern, int mask) = 0;
  // The next entry of the search in `record`; kNoMoreEntries at the end.
  virtual int findNext(SearchRecord& record) = 0;

  // The letter of the current drive, one upper-case character.
  virtual std::string currentDrive() const = 0;
  // Makes the drive named by the first character current; an empty text, or
  // a drive that does not exist, leaves the current drive as it is.
  virtual void selectDrive(std::string_view drive) = 0;
  // The current directory of the drive named by the first character (of the
  // current drive for an empty text): "\" for the root, else like \WORK\SUB.
  virtual std::string currentDirectory(std::string_view drive) const = 0;

  // Whether the name is a regular file that can be opened for reading.
  bool fileExists(std::string_view name);
  // Whether the path names an existing directory that is neither hidden nor
  // system; a path with a wildcard never does.
  bool directoryExists(std::string_view path);

 private:
  bool longNames_ = false;
};

}  // namespace trawl
