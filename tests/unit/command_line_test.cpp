/*
 * Checks the path from program arguments to the command line that is parsed, and the drive map
 * that lets host paths be written with drive letters. Arguments are joined into a typed tail and
 * an upper-cased system copy; commandLine compares the two and picks one. parseDriveMap returns
 * either a map or an error text, and the map then turns host paths into drive paths. The fixture
 * supplies real directories, since entries are checked against the disk.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "cli/parameter_string.h"
#include "platform/drives.h"
#include "platform/posix_file_system.h"
#include "platform/posix_process.h"
#include "platform/testing/fake_process.h"

namespace trawl {
namespace {

// Every argument gets one leading blank. Blanks inside an argument call for double quotes, or
// single quotes if it holds double quotes itself; a"b has no blank and stays bare. An empty
// argument must become a quoted pair or it would vanish.
TEST(CommandTail, QuotesArgumentsThatWouldNotStayOneWord) {
  EXPECT_EQ(commandTailFromArguments({"/N", "two words", "x.txt"}), " /N \"two words\" x.txt");
  EXPECT_EQ(commandTailFromArguments({"say \"hi\" now"}), " 'say \"hi\" now'");
  EXPECT_EQ(commandTailFromArguments({""}), " \"\"");
  EXPECT_EQ(commandTailFromArguments({"a\"b", "'c'"}), " a\"b 'c'");
  EXPECT_EQ(commandTailFromArguments({}), "");
}

TEST(CommandTail, SystemCopyIsUpperCasedByTheSameRule) {
  const char* argv[] = {"trawl", "caf\x82", "x.txt"};
  PosixFileSystem fileSystem(*parseDriveMap("").drives, "/");
  const PosixProcess process(3, argv, fileSystem);
  EXPECT_EQ(process.systemCommandTail(), "CAF\x90 X.TXT");
  // The typed tail keeps its case: the two agree, so the typed one is used.
  EXPECT_EQ(commandLine(process), "caf\x82 x.txt");
}

TEST(CommandLine, UsesTheSystemCopyWhenTheTypedTailDisagrees) {
  FakeProcess process;
  process.rawTail = "  abc  ";
  EXPECT_EQ(commandLine(process), "abc");
  struct DosCopy : FakeProcess {
    std::string systemCommandTail() const override { return "ABC DEF"; }
  } dos;
  // Upper-cased, this typed tail is ABC D\x90, which differs from ABC DEF, so the system copy
  // wins.
  dos.rawTail = " abc d\x82";
  EXPECT_EQ(commandLine(dos), "ABC DEF");
}

class DriveMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "trawl-drives-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable string.
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(root_ / "real");
    std::filesystem::create_directory_symlink(root_ / "real", root_ / "link");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

TEST_F(DriveMapTest, MapsLettersToRealDirectories) {
  const std::string real = std::filesystem::canonical(root_ / "real").string();
  // C is given twice and the later entry wins. D goes through the symbolic link, yet the stored
  // directory is the resolved one. Index 0 is A, so C is 2 and D is 3.
  const DriveMapResult result = parseDriveMap("c=/;D=" + (root_ / "link").string() + ";C=" + real);
  ASSERT_TRUE(result.drives) << result.error;
  EXPECT_EQ(result.drives->hostDirectory[2], real);
  EXPECT_EQ(result.drives->hostDirectory[3], real);
  EXPECT_EQ(result.drives->hostDirectory[0], "");
}

TEST_F(DriveMapTest, DefaultsToTheRootAsC) {
  const DriveMapResult result = parseDriveMap("");
  ASSERT_TRUE(result.drives);
  EXPECT_EQ(result.drives->hostDirectory[2], "/");
}

TEST(DrivePaths, AreWrittenWithTheLetterOfTheLongestHoldingDrive) {
  DriveMap drives;
  drives.hostDirectory[2] = "/";
  drives.hostDirectory[3] = "/home/me";
  EXPECT_EQ(driveHolding(drives, "/etc/hosts"), 2);
  EXPECT_EQ(drivePathOf(drives, "/etc/hosts"), "c:/etc/hosts");
  EXPECT_EQ(drivePathOf(drives, "/home/me/notes.txt"), "d:/notes.txt");
  EXPECT_EQ(drivePathOf(drives, "/home/me"), "d:/");
  // Only whole path parts count: /home/mead begins with the characters of /home/me but lies
  // outside it, so it falls to the root drive.
  EXPECT_EQ(drivePathOf(drives, "/home/mead"), "c:/home/mead");
  drives.hostDirectory[2].clear();
  EXPECT_EQ(driveHolding(drives, "/etc"), -1);
  EXPECT_EQ(drivePathOf(drives, "/etc"), "");
}

TEST_F(DriveMapTest, NamesTheMalformedEntry) {
  // Never created, so its entry is well formed and fails only because the directory does not
  // exist.
  const std::string missing = (root_ / "missing").string();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C=/;", "\"\""},
      {"C/", "\"C/\""},
      {"CD=/", "\"CD=/\""},
      {"1=/", "\"1=/\""},
      {"C=relative", "\"C=relative\""},
      {"E=" + missing, "\"E=" + missing + "\""},
  };
  for (const auto& [value, named] : cases) {
    const DriveMapResult result = parseDriveMap(value);
    EXPECT_FALSE(result.drives) << value;
    EXPECT_NE(result.error.find(named), std::string::npos) << value << ": " << result.error;
  }
}

}  // namespace
}  // namespace trawl
