#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace trawl {

// The host path of an entry of a directory.
std::string hostPathBelow(const std::string& directory, std::string_view name);

// Reads the long names (in UTF-8, bytewise order) of the directory at
// hostPath, with the attribute bits of each that DOS knows. Returns 0, or the
// result code its searches end with when it cannot be listed.
int listWindowsDirectory(const std::string& hostPath, std::vector<std::string>& hostNames,
                         std::vector<int>& attributes);

// The attribute bits that DOS knows of what the host path names; nothing
// when it does not exist.
std::optional<int> hostAttributeBits(const std::string& hostPath);

// The identity of the directory at the host path; nothing when it cannot be
// reached.
std::optional<FileIdentity> directoryIdentity(const std::string& hostPath);

}  // namespace trawl
