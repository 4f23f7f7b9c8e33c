#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace trawl {

// One entry of a Windows directory under its DOS name, with the file
// system's own attribute bits.
struct WindowsEntry {
  std::string hostName;  // the long name, in UTF-8
  std::string dosName;
  int attribute = 0;
  bool described = false;
  // The identity of a directory entry, read when the search first hands it
  // out; files need none.
  std::optional<FileIdentity> identity;
};

// A Windows directory as the DOS view shows it, read whole once and kept for
// the run.
struct WindowsListing {
  std::string hostPath;  // like C:\ or C:\WORK\SUB, in UTF-8
  FileIdentity identity;
  // 0 when the directory was read. Otherwise the result code its searches
  // end with; such a directory holds only the entries found by their names.
  int error = 0;
  // In directory order: bytewise order of the host names.
  std::vector<WindowsEntry> entries;
  // The entries' indices in order of their DOS names, for a directory read.
  std::vector<uint32_t> byDosName;
  // The entries' indices in order of their upper-cased host names, made
  // when a host name is first looked for.
  std::vector<uint32_t> byFoldedHostName;
};

// The host path of an entry of a directory.
std::string hostPathBelow(const std::string& directory, std::string_view name);

// Lists the directory at hostPath and names its entries.
std::unique_ptr<WindowsListing> readWindowsListing(std::string hostPath, FileIdentity identity);

// Reads the attribute byte of an entry found by its name alone.
void describeEntry(const WindowsListing& listing, WindowsEntry& entry);

// The identity of a directory entry, read once.
FileIdentity identityOf(const WindowsListing& listing, WindowsEntry& entry);

// The index of the entry with this DOS name. In a directory that could not be
// listed, a name not met before is looked for on the host as it is and in
// lower case, and is then added under its own name.
std::optional<size_t> findDosName(WindowsListing& listing, std::string_view dosName);

// The index of the entry that a component of a name handed to a file service
// names: the entry whose host name it is, letter case aside, when it is typed
// in full (it is no 8.3 name, or the long-name view is shown); else the entry
// whose DOS name its 8.3 cut is (in the long-name view only for an 8.3 name).
std::optional<size_t> findComponent(WindowsListing& listing, std::string_view component,
                                    bool longNames);

// The index of the entry with this host name, letter case aside. In a
// directory that could not be listed, a name that exists on the host is added
// under its natural form (the alias with number 1 when it has none).
std::optional<size_t> findHostName(WindowsListing& listing, std::string_view hostName);

// The identity of the directory at the host path; nothing when it cannot be
// reached.
std::optional<FileIdentity> directoryIdentity(const std::string& hostPath);

}  // namespace trawl
