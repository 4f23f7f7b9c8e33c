#pragma once

#include "platform/file_system.h"

namespace trawl {

// The file system on POSIX, seen as DOS drives mapped by TRAWL_DRIVES.
class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> openForReading(std::string_view) override { return nullptr; }
};

}  // namespace trawl
