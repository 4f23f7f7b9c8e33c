#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace trawl {

// One entry of a host directory under its DOS name. Its attribute byte and
// identity are read from the host when first needed.
struct HostEntry {
  std::string hostName;
  std::string dosName;
  int attribute = 0;
  FileIdentity identity;
  bool described = false;
};

// A host directory as the DOS view shows it, read whole once and kept for the
// run.
struct HostListing {
  std::string hostPath;  // a path that reaches it on the host
  FileIdentity identity;
  // 0 when the directory was read. Otherwise the result code its searches
  // end with; such a directory holds only the entries found by their names.
  int error = 0;
  bool allDescribed = false;
  // In directory order: bytewise order of the host names.
  std::vector<HostEntry> entries;
  // The entries' indices in order of their DOS names, for a directory read.
  std::vector<uint32_t> byDosName;
};

// Reads the directory at hostPath and names its entries.
std::unique_ptr<HostListing> readHostListing(std::string hostPath, FileIdentity identity);

// Reads the attribute byte and identity of one entry, or of all entries;
// directoryFd is the listing's directory held open, or -1 to reach the
// entries by their whole paths.
void describeEntry(const HostListing& listing, HostEntry& entry);
void describeAll(HostListing& listing, int directoryFd);

// The index of the entry with this DOS name. In a directory that could not be
// read, a name not met before is looked for on the host as it is and in lower
// case, and is then added under its own name.
std::optional<size_t> findDosName(HostListing& listing, std::string_view dosName);

// The index of the entry with this host name. In a directory that could not
// be read, a name that exists on the host is added under its natural form
// (the alias with number 1 when it has none).
std::optional<size_t> findHostName(HostListing& listing, std::string_view hostName);

// The identity of what the host path leads to, following links.
std::optional<FileIdentity> hostIdentity(const std::string& hostPath);

// The result code of a directory search that failed with this errno value.
int searchResultOf(int error);

}  // namespace trawl
