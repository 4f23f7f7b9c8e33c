/*
 * Opens real files on the host through openHostFileForReading and checks what comes back. Tests
 * build their files in a scratch directory, then ask for them by whole path or by a name relative
 * to an open directory descriptor. An accepted file gives an object whose length and reads are
 * compared with the bytes written; a refused one gives null.
 */
#include "platform/posix_input_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace trawl {
namespace {

// A directory of its own under the system's temporary directory.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    // mkdtemp writes the chosen name over the six X's in place, so it needs a writable string and
    // not a literal.
    std::string pattern = "/tmp/trawl-input-XXXXXX";
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

TEST(PosixInputFile, ReadsARegularFileInLargeBlocks) {
  ScratchDirectory directory;
  const std::string data(300000, 'x');
  std::ofstream(directory.file("a.txt"), std::ios::binary) << data;
  const auto file = openHostFileForReading(AT_FDCWD, directory.file("a.txt"));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->length(), data.size());
  // The buffer is larger than the file, so one read must bring all 300000 bytes and the next must
  // return 0 for the end.
  std::string buffer(400000, '\0');
  EXPECT_EQ(file->read(buffer), data.size());
  EXPECT_EQ(file->read(buffer), 0u);
}

// Opening a FIFO would block until a writer comes; a directory or a missing
// name cannot be read. By whole path or by name in an open directory alike.
TEST(PosixInputFile, RefusesWhatIsNotARegularFile) {
  ScratchDirectory directory;
  ASSERT_EQ(::mkfifo(directory.file("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(directory.file("dir").c_str(), 0700), 0);
  ASSERT_EQ(::symlink(directory.file("gone").c_str(), directory.file("dangling").c_str()), 0);
  // An empty name gives the directory's own path with a slash at its end.
  const int directoryFd = ::open(directory.file("").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directoryFd, 0);
  for (const char* name : {"fifo", "dir", "dangling", "missing"}) {
    EXPECT_EQ(openHostFileForReading(AT_FDCWD, directory.file(name)), nullptr) << name;
    EXPECT_EQ(openHostFileForReading(directoryFd, name), nullptr) << name;
  }
  ::close(directoryFd);
}

TEST(PosixInputFile, OpensAFileByItsNameInAnOpenDirectory) {
  ScratchDirectory directory;
  std::ofstream(directory.file("b.txt"), std::ios::binary) << "by name";
  const int directoryFd = ::open(directory.file("").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directoryFd, 0);
  const auto file = openHostFileForReading(directoryFd, "b.txt");
  ::close(directoryFd);
  ASSERT_NE(file, nullptr);
  std::string buffer(16, '\0');
  // Cuts the buffer to the count read, 7 of 16 bytes here, so that no padding zeros enter the
  // comparison.
  buffer.resize(file->read(buffer));
  EXPECT_EQ(buffer, "by name");
}

}  // namespace
}  // namespace trawl
