#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/file_system.h"

namespace trawl {

// A file held in memory that can give its bytes in short reads and can
// claim a length other than its data's, as a file that shrank since it was
// opened does.
class FixtureFile : public InputFile {
 public:
  explicit FixtureFile(std::string data, size_t maxRead = SIZE_MAX)
      : data_(std::move(data)), length_(data_.size()), maxRead_(maxRead) {}
  FixtureFile(std::string data, uint64_t claimedLength, size_t maxRead)
      : data_(std::move(data)), length_(claimedLength), maxRead_(maxRead) {}

  size_t read(std::span<char> buffer) override {
    const size_t count = std::min({buffer.size(), data_.size() - offset_, maxRead_});
    std::memcpy(buffer.data(), data_.data() + offset_, count);
    offset_ += count;
    return count;
  }
  uint64_t length() const override { return length_; }

 private:
  std::string data_;
  uint64_t length_;
  size_t maxRead_;
  size_t offset_ = 0;
};

}  // namespace trawl
