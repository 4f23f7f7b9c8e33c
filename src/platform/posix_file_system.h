#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/posix_host_listing.h"

namespace trawl {

// The file system on POSIX, seen as DOS drives mapped to host directories.
// A host directory is read whole when it is first needed. Its names are kept
// while a lookup is inside it or below it, and for the directories that the
// current directories, the drives and the host paths asked for by
// dosPathOf name; the others are freed when a lookup reads a directory on
// another branch, so memory does not grow with the number of directories
// visited. The current drive and the current directory of each drive are
// this object's own state, set from the host's current directory when it is
// made.
class PosixFileSystem : public FileSystem {
 public:
  // currentHostDirectory is the real path of the process's directory.
  PosixFileSystem(const DriveMap& drives, const std::string& currentHostDirectory);
  ~PosixFileSystem() override;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  std::unique_ptr<InputFile> openForReading(std::string_view dosName) override;
  int findFirst(SearchRecord& record, std::string_view pattern, int mask) override;
  int findNext(SearchRecord& record) override;
  std::string currentDrive() const override;
  void selectDrive(std::string_view drive) override;
  std::string currentDirectory(std::string_view drive) const override;

  // The DOS path of a host file or directory (a relative path counts from
  // the process's directory), like C:\USR\BIN; empty when it does not exist
  // or lies outside every drive.
  std::string dosPathOf(const std::string& hostPath);
  // How an existing host path is written with its drive (c:/etc/hosts);
  // empty when it does not exist or lies outside every drive.
  std::string drivePathOf(const std::string& hostPath) const;

 private:
  // A directory reached by a DOS path: the number of its listing, or the
  // result code of the failure. (A search whose directory has been freed
  // since is over.)
  struct Directory {
    size_t listing = 0;
    int result = kFound;
  };
  // An entry reached by a DOS name.
  struct Entry {
    size_t listing = 0;
    size_t index = 0;
  };

  HostListing& listing(size_t number) { return *listings_.at(number); }
  bool isLive(size_t number) const { return listings_.count(number) != 0; }
  // The listing of the directory that an entry of the parent listing is,
  // read on first use.
  size_t listingOf(size_t parent, const HostEntry& entry);
  std::optional<size_t> rootListing(int drive);
  // Reads the listing's entries from a new descriptor of its directory.
  void read(size_t number);
  void describe(size_t number, HostEntry& entry);
  Directory directoryAt(int drive, const std::vector<std::string>& directories);
  std::optional<Entry> entryNamed(std::string_view dosName);
  // Frees every listing but the kept ones, those on the given branch, those
  // an open search holds, and those they are reached from.
  void releaseOutside(const std::vector<size_t>& branch);
  void keepWithParents(size_t number, std::set<size_t>& kept) const;
  const std::string& shown(const HostEntry& entry) const;
  // The entries that the components of a real host path below a drive's
  // root are; nothing when the path is not inside the drive or does not
  // exist. The listings met are kept for the run.
  std::optional<std::vector<HostEntry>> entriesWithin(int drive, const std::string& realPath);
  bool advance(SearchRecord& record);
  // The listing's directory, held open until another one is needed, so that
  // its entries are reached from it rather than by their whole paths; -1
  // when it cannot be reached.
  int directoryFd(size_t listing);
  // A new descriptor of the listing's directory, opened from its parent's.
  int openDirectory(size_t listing);

  std::array<std::string, 26> driveHosts_;
  std::array<std::optional<size_t>, 26> rootListings_;
  std::map<size_t, std::shared_ptr<HostListing>> listings_;
  size_t lastListing_ = 0;
  std::map<std::pair<uint64_t, uint64_t>, size_t> listingByIdentity_;
  // Listings kept for the run: the roots and those reached by dosPathOf,
  // and the directories those paths name, by identity, once they are read.
  std::vector<size_t> keptListings_;
  std::set<std::pair<uint64_t, uint64_t>> keptIdentities_;
  bool readSinceRelease_ = false;
  int currentDrive_ = 2;
  // The current directories in DOS form and with their host names.
  std::vector<std::string> currentDirectories_;
  std::vector<std::string> currentLongDirectories_;
  // The directory of the name looked up last. A search hands out the names
  // of one directory one after another, so the next name is likely in it
  // too and is then found without resolving its directory again.
  struct NamedDirectory {
    std::string text;    // the name up to its last separator, as given
    int drive = 0;       // the current drive when it was read
    size_t listing = 0;  // 0: none yet
  };
  NamedDirectory lastNamed_;
  size_t openListing_ = 0;  // the directory held open (0: none)
  int openFd_ = -1;
};

// The real path of the process's current directory; "/" when it has none.
std::string realCurrentDirectory();

}  // namespace trawl
