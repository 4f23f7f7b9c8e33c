#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace trawl {

// Opens a host file for reading in large blocks: path counts from the open
// directory directoryFd, or from the process's directory with AT_FDCWD. Only
// a regular file is opened (opening a device or a FIFO can block, or act);
// null for anything else and when opening fails.
std::unique_ptr<InputFile> openHostFileForReading(int directoryFd, const std::string& path);

}  // namespace trawl
