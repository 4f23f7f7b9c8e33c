#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace trawl {

// A file open for binary reading.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to buffer.size() bytes; returns the count read, 0 at the end of
  // the file or when reading fails.
  virtual size_t read(std::span<char> buffer) = 0;
  // The length of the file when it was opened.
  virtual uint64_t length() const = 0;
};

// Interface to the file system, seen as DOS drives and names. Abstract so it
// can be replaced by an in-memory file system in tests; the real
// implementation is PosixFileSystem.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens a regular file by its DOS name; null when it cannot be opened.
  virtual std::unique_ptr<InputFile> openForReading(std::string_view dosName) = 0;
};

}  // namespace trawl
