#pragma once

#include <map>
#include <string>

#include "platform/file_system.h"

namespace trawl {

// Files held in memory by their DOS names.
class MemoryFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> openForReading(std::string_view dosName) override;

  std::map<std::string, std::string, std::less<>> files;
};

}  // namespace trawl
