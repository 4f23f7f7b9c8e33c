#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace trawl {

// One entry of a host directory under its DOS name. Its attribute byte and
// identity are read from the host when first needed (the identity of a file
// only where the host tells it with the attributes).
struct HostEntry {
  std::string hostName;
  std::string dosName;
  int attribute = 0;
  FileIdentity identity;
  bool described = false;
  bool identified = false;
};

// A host directory as the DOS view shows it, read whole once. It is reached
// from its parent's directory by its host name, or for a drive's root by its
// host path, so that no whole host path is ever handed to the host (a deep
// tree's paths can be longer than the host accepts).
struct HostListing {
  size_t parent = 0;         // the listing it was first reached from; 0 for a root
  std::string nameInParent;  // its host name there
  std::string rootPath;      // a root's host path
  FileIdentity identity;
  // 0 when the directory was read. Otherwise the result code its searches
  // end with; such a directory holds only the entries found by their names.
  int error = 0;
  bool allDescribed = false;
  // In directory order: bytewise order of the host names.
  std::vector<HostEntry> entries;
  // The entries' indices in order of their DOS names, for a directory read.
  std::vector<uint32_t> byDosName;
  // The entries' indices in order of their upper-cased host names, made when
  // a host name is first looked for without regard to case.
  std::vector<uint32_t> byFoldedHostName;
};

// How the lookups of one directory reach the host: whether the host's own
// names differ only in letter case name the same entry, and whether a
// directory that could not be listed has an entry of a given host name.
struct HostNames {
  bool foldCase = false;
  std::function<bool(const std::string&)> exists;
};

// Names the entries of a directory read: its host names in bytewise order,
// and their attribute bytes where the listing tells them (empty otherwise).
void nameHostListing(HostListing& listing, std::vector<std::string> hostNames,
                     const std::vector<int>& attributes);

// The index of the entry that a component without wildcards names. A host
// name typed in full finds its own entry (compared upper-cased, the one
// equal byte for byte preferred, else the bytewise smallest); in the 8.3
// view only a component that is not already an 8.3 name is taken so, and
// otherwise it is cut to 8.3 and matched against the DOS names. Under long
// names every component is first compared with the host names, and one that
// is an 8.3 name then with the DOS names.
std::optional<size_t> findComponent(HostListing& listing, const HostNames& host,
                                    std::string_view component, bool longNames);

// The index of the entry with this host name (letter case aside where the
// host folds it). In a directory that could not be read, a name that exists
// on the host is added under its natural form (the alias with number 1 when
// it has none).
std::optional<size_t> findHostName(HostListing& listing, const HostNames& host,
                                   std::string_view hostName);

}  // namespace trawl
