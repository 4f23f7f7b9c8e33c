#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/host_listing.h"

namespace trawl {

// Reads the host names of the directory open as directoryFd (-1: it could
// not be opened, errno tells why) in bytewise order. Returns 0, or the
// result code that its searches end with when it cannot be listed.
int listHostDirectory(int directoryFd, std::vector<std::string>& hostNames);

// Reads the attribute byte and identity of an entry of the directory open as
// directoryFd (-1: it cannot be reached, and the entry counts as gone).
void describeHostEntry(HostEntry& entry, int directoryFd);

// Whether the directory open as directoryFd has an entry of this name.
bool hostEntryExists(int directoryFd, const std::string& hostName);

// The identity of what the host path leads to, following links.
std::optional<FileIdentity> hostIdentity(const std::string& hostPath);

// The result code of a directory search that failed with this errno value.
int searchResultOf(int error);

}  // namespace trawl
