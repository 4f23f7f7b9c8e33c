#include "platform/testing/memory_file_system.h"

#include <algorithm>

namespace trawl {
namespace {

class MemoryFile : public InputFile {
 public:
  explicit MemoryFile(const std::string& data) : data_(data) {}
  size_t read(std::span<char> buffer) override {
    const size_t count = std::min(buffer.size(), data_.size() - offset_);
    std::copy_n(data_.data() + offset_, count, buffer.data());
    offset_ += count;
    return count;
  }
  uint64_t length() const override { return data_.size(); }

 private:
  const std::string& data_;
  size_t offset_ = 0;
};

}  // namespace

std::unique_ptr<InputFile> MemoryFileSystem::openForReading(std::string_view dosName) {
  const auto found = files.find(dosName);
  if (found == files.end()) return nullptr;
  return std::make_unique<MemoryFile>(found->second);
}

}  // namespace trawl
