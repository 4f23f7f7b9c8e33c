#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/host_listing.h"

namespace trawl {

// The DOS view of a host's directories, over the few services a host
// implementation gives (list a directory, describe an entry, look for a name
// in a directory that cannot be listed, open a file). A host directory is
// read whole when it is first needed. Its names are kept while a lookup is
// inside it or below it, while a search of it is open, and for the
// directories that the current directories and the host paths asked for by
// name lead through; the others are freed when a lookup reads a directory on
// another branch, so memory does not grow with the number of directories
// visited. The current drive and the current directory of each drive are
// this object's own state.
class HostFileSystem : public FileSystem {
 public:
  HostFileSystem(const HostFileSystem&) = delete;
  HostFileSystem& operator=(const HostFileSystem&) = delete;

  std::unique_ptr<InputFile> openForReading(std::string_view dosName) override;
  int findFirst(SearchRecord& record, std::string_view pattern, int mask) override;
  int findNext(SearchRecord& record) override;
  std::string currentDrive() const override;
  void selectDrive(std::string_view drive) override;
  std::string currentDirectory(std::string_view drive) const override;

 protected:
  // driveRoots holds the host path of each drive's root, empty for a drive
  // that does not exist; foldCase tells whether the host's names that differ
  // only in letter case name one entry.
  HostFileSystem(const std::array<std::string, 26>& driveRoots, bool foldCase);
  ~HostFileSystem() override = default;

  // Reads the host names of the listing's directory in bytewise order, with
  // their attribute bytes where the host tells them (else none). Returns 0,
  // or the result code its searches end with when it cannot be listed.
  virtual int listDirectory(size_t listing, std::vector<std::string>& hostNames,
                            std::vector<int>& attributes) = 0;
  // Reads an entry's attribute byte (and its identity where it comes with it).
  virtual void describeEntry(size_t listing, HostEntry& entry) = 0;
  // The identity of a directory entry that has none yet.
  virtual FileIdentity identifyDirectory(size_t listing, const HostEntry& entry) = 0;
  // Whether a directory that could not be listed has an entry of this name.
  virtual bool entryExists(size_t listing, const std::string& hostName) = 0;
  // Opens a file that is no directory; null when it cannot be read.
  virtual std::unique_ptr<InputFile> openEntry(size_t listing, const HostEntry& entry) = 0;
  // The identity of a drive's root directory; nothing when it is not there.
  virtual std::optional<FileIdentity> rootIdentity(const std::string& rootPath) = 0;
  // Tells that a listing is freed.
  virtual void forgetListing(size_t listing) = 0;

  HostListing& listing(size_t number) { return *listings_.at(number); }
  const std::array<std::string, 26>& driveRoots() const { return driveRoots_; }
  int currentDriveNumber() const { return currentDrive_; }
  void setCurrentDrive(int drive) { currentDrive_ = drive; }

  // The entries that the host names lead to from a drive's root, each a
  // component below the one before; nothing when one of them does not exist
  // or is not a directory. The listings met, and the directory named last
  // once it is read, are kept for the run.
  std::optional<std::vector<HostEntry>> entriesWithin(int drive,
                                                      const std::vector<std::string>& hostNames);
  // Makes the directory that the host names lead to from the drive's root
  // the drive's current directory, when it exists.
  void setCurrentDirectory(int drive, const std::vector<std::string>& hostNames);
  // The DOS path of what the host names lead to from the drive's root, like
  // C:\USR\BIN; empty when it does not exist.
  std::string dosPathWithin(int drive, const std::vector<std::string>& hostNames);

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

  bool isLive(size_t number) const { return listings_.count(number) != 0; }
  HostNames namesOf(size_t number);
  // The listing of the directory that an entry of the parent listing is,
  // read on first use.
  size_t listingOf(size_t parent, HostEntry& entry);
  std::optional<size_t> rootListing(int drive);
  size_t addListing(std::shared_ptr<HostListing> created);
  void describe(size_t number, HostEntry& entry);
  // The entry's identity: a file's is known only where the host tells it
  // with the attributes.
  FileIdentity identityOf(size_t number, HostEntry& entry);
  Directory directoryAt(int drive, const std::vector<std::string>& directories);
  std::optional<Entry> entryNamed(std::string_view dosName);
  // Frees every listing but the kept ones, those on the given branch, those
  // an open search holds, and those they are reached from.
  void releaseOutside(const std::vector<size_t>& branch);
  void keepWithParents(size_t number, std::set<size_t>& kept) const;
  const std::string& shown(const HostEntry& entry) const;
  const std::vector<std::string>& currentDirectories() const;
  bool advance(SearchRecord& record);

  std::array<std::string, 26> driveRoots_;
  bool foldCase_;
  std::array<std::optional<size_t>, 26> rootListings_;
  std::map<size_t, std::shared_ptr<HostListing>> listings_;
  size_t lastListing_ = 0;
  std::map<std::pair<uint64_t, uint64_t>, size_t> listingByIdentity_;
  // Listings kept for the run: the roots and those reached by entriesWithin,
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
};

}  // namespace trawl
