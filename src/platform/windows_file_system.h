#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/windows_host_listing.h"

namespace trawl {

// The file system on Windows: the real drive letters, seen through the same
// DOS view of names as on POSIX (computed from the long names, never from the
// file system's own short names), with the file system's own attribute bits.
// Each directory is listed whole once, when it is first needed, and its DOS
// names are kept for the run. The current drive and the current directory of
// each drive are taken from the process when it is made and are this
// object's own state afterwards.
class WindowsFileSystem : public FileSystem {
 public:
  WindowsFileSystem();
  WindowsFileSystem(const WindowsFileSystem&) = delete;
  WindowsFileSystem& operator=(const WindowsFileSystem&) = delete;

  std::unique_ptr<InputFile> openForReading(std::string_view dosName) override;
  int findFirst(SearchRecord& record, std::string_view pattern, int mask) override;
  int findNext(SearchRecord& record) override;
  std::string currentDrive() const override;
  void selectDrive(std::string_view drive) override;
  std::string currentDirectory(std::string_view drive) const override;

  // The DOS path of a host file or directory (a relative path counts from
  // the process's directory), like C:\TOOLS\BIN; empty when it does not
  // exist or lies on no drive.
  std::string dosPathOf(const std::string& hostPath);

 private:
  struct Directory {
    size_t listing = 0;
    int result = kFound;
  };
  struct Entry {
    size_t listing = 0;
    size_t index = 0;
  };

  WindowsListing& listing(size_t number) { return *listings_[number - 1]; }
  size_t listingOf(FileIdentity identity, const std::string& hostPath);
  std::optional<size_t> rootListing(int drive);
  Directory directoryAt(int drive, const std::vector<std::string>& directories);
  std::optional<Entry> entryNamed(std::string_view dosName);
  // The entries that the components of a full host path below its drive's
  // root name; nothing when the path does not exist.
  std::optional<std::vector<WindowsEntry>> entriesWithin(int drive, const std::string& fullPath);
  void setCurrentDirectory(int drive, const std::string& fullPath);
  // An entry's name, and the current directories, in the view shown.
  const std::string& shown(const WindowsEntry& entry) const;
  const std::vector<std::string>& currentDirectories() const;
  bool advance(SearchRecord& record);

  std::array<bool, 26> driveExists_{};
  std::array<std::optional<size_t>, 26> rootListings_;
  std::vector<std::unique_ptr<WindowsListing>> listings_;
  std::map<std::pair<uint64_t, uint64_t>, size_t> listingByIdentity_;
  int currentDrive_ = 2;
  std::vector<std::string> currentDirectories_;
  std::vector<std::string> currentLongDirectories_;
};

}  // namespace trawl
