#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/host_file_system.h"

namespace trawl {

// The file system on POSIX, seen as DOS drives mapped to host directories.
// A directory is reached from its parent's open directory by its name, so
// that no whole host path is handed to the host; the current drive and the
// current directory of each drive are set from the host's current directory
// when it is made.
class PosixFileSystem : public HostFileSystem {
 public:
  // currentHostDirectory is the real path of the process's directory.
  PosixFileSystem(const DriveMap& drives, const std::string& currentHostDirectory);
  ~PosixFileSystem() override;

  // The DOS path of a host file or directory (a relative path counts from
  // the process's directory), like C:\USR\BIN; empty when it does not exist
  // or lies outside every drive.
  std::string dosPathOf(const std::string& hostPath);
  // How an existing host path is written with its drive (c:/etc/hosts);
  // empty when it does not exist or lies outside every drive.
  std::string drivePathOf(const std::string& hostPath) const;

 private:
  int listDirectory(size_t listing, std::vector<std::string>& hostNames,
                    std::vector<int>& attributes) override;
  void describeEntry(size_t listing, HostEntry& entry) override;
  FileIdentity identifyDirectory(size_t listing, const HostEntry& entry) override;
  bool entryExists(size_t listing, const std::string& hostName) override;
  std::unique_ptr<InputFile> openEntry(size_t listing, const HostEntry& entry) override;
  std::optional<FileIdentity> rootIdentity(const std::string& rootPath) override;
  void forgetListing(size_t listing) override;

  // The listing's directory, held open until another one is needed, so that
  // its entries are reached from it rather than by their whole paths; -1
  // when it cannot be reached.
  int directoryFd(size_t listing);
  // A new descriptor of the listing's directory, opened from its parent's.
  int openDirectory(size_t listing);

  size_t openListing_ = 0;  // the directory held open (0: none)
  int openFd_ = -1;
};

// The real path of the process's current directory; "/" when it has none.
std::string realCurrentDirectory();

}  // namespace trawl
