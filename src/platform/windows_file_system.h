#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host_file_system.h"

namespace trawl {

// The file system on Windows: the real drive letters, seen through the same
// DOS view of names as on POSIX (computed from the long names, never from the
// file system's own short names), with the file system's own attribute bits.
// Names that differ only in letter case name one entry. The current drive
// and the current directory of each drive are taken from the process when it
// is made.
class WindowsFileSystem : public HostFileSystem {
 public:
  WindowsFileSystem();

  // The DOS path of a host file or directory (a relative path counts from
  // the process's directory), like C:\TOOLS\BIN; empty when it does not
  // exist or lies on no drive.
  std::string dosPathOf(const std::string& hostPath);

 private:
  int listDirectory(size_t listing, std::vector<std::string>& hostNames,
                    std::vector<int>& attributes) override;
  void describeEntry(size_t listing, HostEntry& entry) override;
  FileIdentity identifyDirectory(size_t listing, const HostEntry& entry) override;
  bool entryExists(size_t listing, const std::string& hostName) override;
  std::unique_ptr<InputFile> openEntry(size_t listing, const HostEntry& entry) override;
  std::optional<FileIdentity> rootIdentity(const std::string& rootPath) override;
  void forgetListing(size_t listing) override;

  // The host path of the listing's directory, kept for the one asked for
  // last, as its entries are mostly reached one after another.
  const std::string& hostPath(size_t listing);
  std::string pathOf(size_t listing);

  size_t pathListing_ = 0;  // 0: none
  std::string path_;
};

}  // namespace trawl
