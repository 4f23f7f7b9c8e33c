/*
 * Checks the process layer that shows host facts in DOS form. PATH entries and the program's own
 * path are translated through the drive map of a PosixFileSystem, while another variable passes
 * through unchanged. Tests map drive C to a host directory, then compare the DOS text. The
 * environment and the current directory belong to the whole test process, so changes to them reach
 * later tests unless undone.
 */
#include "platform/posix_process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/posix_file_system.h"
#include "temp_tree.h"

namespace trawl {
namespace {

// Directories are indexed by drive letter from A, so C is entry 2; the other drives keep their
// defaults.
DriveMap driveC(const std::string& host) {
  DriveMap drives;
  drives.hostDirectory['C' - 'A'] = host;
  return drives;
}

// Runs a test from another current directory and goes back after it.
class CurrentDirectory {
 public:
  // previous_ is set before the body runs chdir, so it holds the old directory.
  explicit CurrentDirectory(const std::string& path) : previous_(realCurrentDirectory()) {
    EXPECT_EQ(::chdir(path.c_str()), 0);
  }
  ~CurrentDirectory() { EXPECT_EQ(::chdir(previous_.c_str()), 0); }

 private:
  std::string previous_;
};

TEST(DosSearchPath, ShowsEachDirectoryInsideADriveByItsDosPath) {
  TempTree tree;
  tree.directory("drive/bin");
  tree.directory("drive/long directory");
  tree.directory("outside");
  tree.file("drive/file");
  PosixFileSystem fileSystem(driveC(tree.path("drive")), tree.path("drive"));
  const CurrentDirectory inDrive(tree.path("drive"));
  const std::string path = tree.path("drive/bin") + ":" + tree.path("outside") + ":" +
                           tree.path("missing") + ":long directory:" + tree.path("drive/file") +
                           "::" + tree.path("drive/bin/../bin/");
  // Of seven entries four remain. The outside directory, the missing one and the plain file drop
  // out; the relative entry and the empty one are taken from the current directory, the latter
  // giving C:\. The last entry is the first directory again, so duplicates are kept.
  EXPECT_EQ(dosSearchPath(path, fileSystem), "C:\\BIN;C:\\LONG DIR;C:\\;C:\\BIN");
  EXPECT_EQ(dosSearchPath("", fileSystem), "");
}

TEST(PosixProcess, GivesThePathInDosFormAndOtherVariablesAsTheyAre) {
  TempTree tree;
  tree.directory("bin");
  PosixFileSystem fileSystem(driveC(tree.root()), tree.root());
  const char* argv[] = {"trawl", "x"};
  const PosixProcess process(2, argv, fileSystem);
  const char* savedPath = std::getenv("PATH");
  // Copied at once, because a later setenv may invalidate the pointer from getenv.
  const std::string saved = savedPath ? savedPath : "";
  ::setenv("PATH", (tree.path("bin") + ":/").c_str(), 1);
  ::setenv("TRAWL_TEST_VALUE", "/as/typed", 1);
  // The entry "/" lies outside drive C, so only the bin directory is left.
  EXPECT_EQ(process.environmentVariable("PATH"), "C:\\BIN");
  EXPECT_EQ(process.environmentVariable("TRAWL_TEST_VALUE"), "/as/typed");
  ::setenv("PATH", saved.c_str(), 1);
  ::unsetenv("TRAWL_TEST_VALUE");
}

TEST(PosixProcess, GivesTheProgramsPathInDosForm) {
  // With the host's root as drive C, the running program has a DOS path wherever it is installed.
  PosixFileSystem rootDrive(driveC("/"), "/");
  const char* argv[] = {"trawl_unit_tests"};
  const PosixProcess process(1, argv, rootDrive);
  const std::string programPath = process.programPath();
  ASSERT_EQ(programPath.substr(0, 3), "C:\\");
  const std::unique_ptr<InputFile> program = rootDrive.openForReading(programPath);
  ASSERT_NE(program, nullptr);
  struct stat info {};
  ASSERT_EQ(::stat("/proc/self/exe", &info), 0);
  EXPECT_EQ(program->length(), static_cast<uint64_t>(info.st_size));

  TempTree tree;
  PosixFileSystem elsewhere(driveC(tree.root()), tree.root());
  // The program lies outside this temporary tree, so no drive reaches it and the path is empty.
  EXPECT_EQ(PosixProcess(1, argv, elsewhere).programPath(), "");
}

}  // namespace
}  // namespace trawl
