#include "platform/posix_input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace trawl {
namespace {

class PosixInputFile : public InputFile {
 public:
  PosixInputFile(int fd, uint64_t length) : fd_(fd), length_(length) {}
  ~PosixInputFile() override { ::close(fd_); }
  PosixInputFile(const PosixInputFile&) = delete;
  PosixInputFile& operator=(const PosixInputFile&) = delete;

  size_t read(std::span<char> buffer) override {
    size_t done = 0;
    while (done < buffer.size() && error_ == 0) {
      const ssize_t got = ::read(fd_, buffer.data() + done, buffer.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && errno == EAGAIN && becomeBlocking()) continue;
      if (got < 0) error_ = errno;
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    return done;
  }
  uint64_t length() const override { return length_; }
  std::string readError() const override {
    const int error = error_;
    return error == 0 ? "" : std::strerror(error);
  }
  bool readsAtOffsets() const override { return true; }
  size_t readAt(uint64_t offset, std::span<char> buffer) override {
    size_t done = 0;
    while (done < buffer.size()) {
      const ssize_t got = ::pread(fd_, buffer.data() + done, buffer.size() - done,
                                  static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) error_ = errno;
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    return done;
  }

 private:
  // The file was opened without waiting. Reads of a regular file do not
  // heed that on most file systems; where one answers that it would have to
  // wait, reads go back to blocking, once.
  bool becomeBlocking() {
    if (blocking_) return false;
    blocking_ = true;
    return ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) == 0;
  }

  int fd_;
  uint64_t length_;
  bool blocking_ = false;
  // Set by the reads of any thread.
  std::atomic<int> error_ = 0;
};

}  // namespace

std::unique_ptr<InputFile> openHostFileForReading(int directoryFd, const std::string& path) {
  // Opened without waiting, so that a FIFO cannot hold the open, and checked
  // before it is used: opening a FIFO or a device could block or act.
  const int fd = ::openat(directoryFd, path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<PosixInputFile>(fd, static_cast<uint64_t>(status.st_size));
}

}  // namespace trawl
