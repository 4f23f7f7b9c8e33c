#pragma once

#include <string_view>

namespace trawl {

// Writes every byte to the file descriptor, writing again after a partial
// write or an interruption. False when a write fails; errno then tells why.
// Safe to call from a signal handler.
bool writeAll(int fd, std::string_view bytes);

}  // namespace trawl
