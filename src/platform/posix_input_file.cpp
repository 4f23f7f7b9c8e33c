#include "platform/posix_input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
    while (done < buffer.size()) {
      const ssize_t got = ::read(fd_, buffer.data() + done, buffer.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    return done;
  }
  uint64_t length() const override { return length_; }

 private:
  int fd_;
  uint64_t length_;
};

}  // namespace

std::unique_ptr<InputFile> openHostFileForReading(const std::string& hostPath) {
  struct stat status {};
  if (::stat(hostPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
  // Non-blocking, so that an entry replaced by a FIFO since the test cannot
  // hold the open; checked again on what was opened.
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<PosixInputFile>(fd, static_cast<uint64_t>(status.st_size));
}

}  // namespace trawl
