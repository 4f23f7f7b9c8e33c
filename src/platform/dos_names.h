#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trawl {

// The DOS name of every entry of one host directory. The host names come in
// bytewise order and the names are given in the same order; each is unique
// within the directory and depends only on the whole listing.
std::vector<std::string> dosNamesOf(const std::vector<std::string>& sortedHostNames);

// The name a host name has in DOS form by itself: upper-cased, the part
// before its dot cut to 8 characters and at most 3 after it. Nothing when a
// DOS name cannot be made that way, as for a name with more than one dot.
std::optional<std::string> naturalForm(std::string_view hostName);

// The alias with number n: a basis of at most 6 characters, '~', n, and the
// first 3 characters of the host name's last extension.
std::string aliasOf(std::string_view hostName, int number);

}  // namespace trawl
