#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/dos_path.h"
#include "platform/file_system.h"

namespace trawl {

// Files held in memory by their full DOS names (C:\WORK\A.TXT). The
// directories are those that hold a file or another directory, and those
// listed. The directory search lists a directory's entries in order of
// their names, after "." and ".." below a drive's root.
class MemoryFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> openForReading(std::string_view dosName) override;
  int findFirst(SearchRecord& record, std::string_view pattern, int mask) override;
  int findNext(SearchRecord& record) override;
  std::string currentDrive() const override { return std::string(1, drive); }
  void selectDrive(std::string_view letter) override;
  std::string currentDirectory(std::string_view letter) const override;

  std::map<std::string, std::string, std::less<>> files;
  // Directories that hold nothing, by full name (C:\WORK\EMPTY).
  std::set<std::string, std::less<>> directories;
  // Directories that cannot be listed (access denied), by full name.
  std::set<std::string, std::less<>> unlistable;
  // The attribute byte of an entry, by full name, where it is not the plain
  // one: archive for a file, directory for a directory.
  std::map<std::string, int, std::less<>> attributes;
  // Files whose reads fail, as on a disk error, once this many bytes have
  // been read, by full name.
  std::map<std::string, size_t, std::less<>> readFailures;
  // Files that tell the length 0 although they hold data, as the files that
  // a system makes up while they are read do.
  std::set<std::string, std::less<>> unsizedFiles;
  // The letters of the drives that exist, the current drive, and the current
  // directory of a drive (like \WORK) where it is not the root.
  std::string drives = "C";
  char drive = 'C';
  std::map<char, std::string> workingDirectories;

 private:
  struct Entry {
    std::string name;
    int attribute = 0;
    FileIdentity identity;
  };
  bool advance(SearchRecord& record);
  // A name handed to a file service, read as a DOS path from the current
  // drive and its current directory.
  std::optional<DosPath> readName(std::string_view name) const;

  // The entries of each search started, by the record's directory number.
  std::vector<std::vector<Entry>> listings_;
};

}  // namespace trawl
