#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/file_system.h"

namespace trawl {

// A file held in memory that can give its bytes in short reads, can claim a
// length other than its data's (as a file that shrank since it was opened
// does, or one that tells 0 and holds data), and can fail its reads at an
// offset, as on a disk error.
class FixtureFile : public InputFile {
 public:
  explicit FixtureFile(std::string data, size_t maxRead = SIZE_MAX)
      : data_(std::move(data)), length_(data_.size()), maxRead_(maxRead) {}
  FixtureFile(std::string data, uint64_t claimedLength, size_t maxRead, size_t failAt = SIZE_MAX)
      : data_(std::move(data)), length_(claimedLength), maxRead_(maxRead), failAt_(failAt) {}

  size_t read(std::span<char> buffer) override {
    const size_t end = std::min(data_.size(), failAt_);
    const size_t count = std::min({buffer.size(), end - offset_, maxRead_});
    std::memcpy(buffer.data(), data_.data() + offset_, count);
    offset_ += count;
    if (count < buffer.size() && offset_ == failAt_) failed_ = true;
    return count;
  }
  uint64_t length() const override { return length_; }
  std::string readError() const override { return failed_ ? "Input/output error" : ""; }

 private:
  std::string data_;
  uint64_t length_;
  size_t maxRead_;
  size_t failAt_ = SIZE_MAX;
  size_t offset_ = 0;
  bool failed_ = false;
};

}  // namespace trawl
