#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace trawl {

// Opens a host file for reading in large blocks. Only a file on a disk is
// opened (opening a device or a pipe can block, or act); null for anything
// else and when opening fails.
std::unique_ptr<InputFile> openWindowsFileForReading(const std::string& hostPath);

}  // namespace trawl
