/*
 * Finds the entry of one host directory that a typed component or a host name means, and gives the
 * entries of a directory read their DOS names. A directory that was read is complete:
 * nameHostListing fills its entries and byDosName for the binary searches, and a miss is final. A
 * directory with an error grows instead: its entries are scanned in turn, and a name that none
 * matches is asked of the host and appended when it exists. Results are indices, which stay valid
 * when appending moves the entries.
 */
#include "platform/host_listing.h"

#include <algorithm>

#include "core/upper_case.h"
#include "platform/dos_names.h"
#include "platform/dos_path.h"

namespace trawl {
namespace {

size_t addEntry(HostListing& listing, std::string hostName, std::string dosName) {
  HostEntry entry;
  entry.hostName = std::move(hostName);
  entry.dosName = std::move(dosName);
  listing.entries.push_back(std::move(entry));
  return listing.entries.size() - 1;
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Compares two names upper-cased by the system's rule, without copying them.
int compareFolded(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const unsigned char x = upperCaseByte(static_cast<unsigned char>(a[i]));
    const unsigned char y = upperCaseByte(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Of the entries whose host name equals the name upper-cased, the one equal
// byte for byte, else the bytewise smallest (the first in directory order).
std::optional<size_t> matchFolded(HostListing& listing, std::string_view hostName) {
  std::optional<size_t> best;
  // An equal name wins whatever the order of the calls; otherwise the lowest index stays. With
  // "README" at 0 and "Readme" at 1, looking for "Readme" gives 1 and "readme" gives 0.
  auto consider = [&](size_t index) {
    if (listing.entries[index].hostName == hostName) {
      best = index;
    } else if (!best || (listing.entries[*best].hostName != hostName && index < *best)) {
      best = index;
    }
  };
  if (listing.error == 0) {
    std::vector<uint32_t>& order = listing.byFoldedHostName;
    // The lookups add nothing to a directory that was read, so equal sizes mean that the order is
    // already made. The sort is stable, which keeps names that fold alike in directory order.
    if (order.size() != listing.entries.size()) {
      order.resize(listing.entries.size());
      for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
      std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return compareFolded(listing.entries[a].hostName, listing.entries[b].hostName) < 0;
      });
    }
    auto found = std::lower_bound(order.begin(), order.end(), hostName,
                                  [&](uint32_t index, std::string_view name) {
                                    return compareFolded(listing.entries[index].hostName, name) < 0;
                                  });
    for (; found != order.end() && compareFolded(listing.entries[*found].hostName, hostName) == 0;
         ++found) {
      consider(*found);
    }
    return best;
  }
  for (size_t i = 0; i < listing.entries.size(); ++i) {
    if (compareFolded(listing.entries[i].hostName, hostName) == 0) consider(i);
  }
  return best;
}

// The same, and in a directory that could not be read, where none is equal
// byte for byte, the entry the host finds by this name.
std::optional<size_t> findFoldedHostName(HostListing& listing, const HostNames& host,
                                         std::string_view hostName) {
  const std::optional<size_t> best = matchFolded(listing, hostName);
  // In an unread directory a match that differs in case may be another file than the one asked
  // for, so findHostName tries the exact name first where the host keeps case apart.
  if (listing.error == 0 || (best && listing.entries[*best].hostName == hostName)) return best;
  if (const std::optional<size_t> own = findHostName(listing, host, hostName)) return own;
  return best;
}

// The index of the entry with this DOS name. In a directory that could not be
// read, a name not met before is looked for on the host as it is and in lower
// case, and is then added under its own name.
std::optional<size_t> findDosName(HostListing& listing, const HostNames& host,
                                  std::string_view dosName) {
  if (listing.error == 0) {
    // Compares bytes, so dosName must have the letter case of the entries' DOS names.
    const auto found = std::lower_bound(listing.byDosName.begin(), listing.byDosName.end(), dosName,
                                        [&](uint32_t index, std::string_view name) {
                                          return listing.entries[index].dosName < name;
                                        });
    if (found == listing.byDosName.end() || listing.entries[*found].dosName != dosName) {
      return std::nullopt;
    }
    return *found;
  }
  for (size_t i = 0; i < listing.entries.size(); ++i) {
    if (listing.entries[i].dosName == dosName) return i;
  }
  // For "README" the host is asked for "README" and then "readme"; the first that exists is added
  // with "README" as its DOS name, so the scan above finds it next time.
  for (const std::string& candidate : {std::string(dosName), lowerCase(dosName)}) {
    if (host.exists(candidate)) {
      return addEntry(listing, candidate, std::string(dosName));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<size_t> findComponent(HostListing& listing, const HostNames& host,
                                    std::string_view component, bool longNames) {
  const bool is83 = isName83(component);
  // An 8.3 name in the 8.3 view skips the host names. Other components try them first, and under
  // long names one that is not 8.3 ends there, since its cut form could name a different file.
  if (longNames || !is83) {
    if (const std::optional<size_t> own = findFoldedHostName(listing, host, component)) {
      return own;
    }
    if (longNames && !is83) return std::nullopt;
  }
  const std::string name = cutTo83(component);
  if (name.empty()) return std::nullopt;
  return findDosName(listing, host, name);
}

std::optional<size_t> findHostName(HostListing& listing, const HostNames& host,
                                   std::string_view hostName) {
  if (host.foldCase) {
    if (const std::optional<size_t> found = matchFolded(listing, hostName)) return found;
  } else if (listing.error == 0) {
    const auto found = std::lower_bound(
        listing.entries.begin(), listing.entries.end(), hostName,
        [](const HostEntry& entry, std::string_view name) { return entry.hostName < name; });
    if (found == listing.entries.end() || found->hostName != hostName) return std::nullopt;
    return static_cast<size_t>(found - listing.entries.begin());
  } else {
    for (size_t i = 0; i < listing.entries.size(); ++i) {
      if (listing.entries[i].hostName == hostName) return i;
    }
  }
  if (listing.error == 0) return std::nullopt;
  const std::string name(hostName);
  if (name.empty() || !host.exists(name)) return std::nullopt;
  return addEntry(listing, name, naturalForm(name).value_or(aliasOf(name, 1)));
}

void nameHostListing(HostListing& listing, std::vector<std::string> hostNames,
                     const std::vector<int>& attributes) {
  // The DOS names are made from the whole list before the loop below moves the host names out of
  // it.
  std::vector<std::string> dosNames = dosNamesOf(hostNames);
  listing.entries.reserve(hostNames.size());
  for (size_t i = 0; i < hostNames.size(); ++i) {
    HostEntry& entry =
        listing.entries[addEntry(listing, std::move(hostNames[i]), std::move(dosNames[i]))];
    // The attributes must be empty or as many as the host names, since both are read with the same
    // index.
    if (!attributes.empty()) {
      entry.attribute = attributes[i];
      entry.described = true;
    }
  }
  listing.allDescribed = !attributes.empty();
  listing.byDosName.resize(listing.entries.size());
  // Only the indices are sorted. The entries stay in host name order, on which the binary search
  // in findHostName depends.
  for (uint32_t i = 0; i < listing.byDosName.size(); ++i) listing.byDosName[i] = i;
  std::sort(listing.byDosName.begin(), listing.byDosName.end(), [&](uint32_t a, uint32_t b) {
    return listing.entries[a].dosName < listing.entries[b].dosName;
  });
}

}  // namespace trawl
