/*
 * Checks the Windows file system, process and keyboard services against real files, environment
 * values and key codes. The file and process tests build a WindowsTree on disk, turn its host path
 * into a DOS path with dosPathOf, and look up entries below that path. Listings go through search,
 * which drains a findFirst and findNext loop into Found values that are compared as a whole. A
 * file made after its directory was read may stay unseen, so the tree is filled before the first
 * lookup except where a test is about that.
 */
#include "platform/windows_file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/windows_keyboard.h"
#include "platform/windows_process.h"

namespace trawl {
namespace {

// A folder of the Windows temporary directory, removed at the end.
class WindowsTree {
 public:
  // The process id and tick count in the name keep test processes that run side by side out of
  // each other's folders.
  WindowsTree() {
    root_ = std::filesystem::temp_directory_path() /
            ("trawl-test-" + std::to_string(GetCurrentProcessId()) + "-" +
             std::to_string(GetTickCount64()));
    std::filesystem::create_directories(root_);
  }
  ~WindowsTree() {
    std::error_code ignored;
    // A plain Windows delete refuses read-only files such as locked.txt, so attributes are reset
    // before the removal. The error code keeps both steps from throwing out of the destructor.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ignored)) {
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::filesystem::remove_all(root_, ignored);
  }
  // Two copies would each remove the same folder, the first while the other still uses it.
  WindowsTree(const WindowsTree&) = delete;
  WindowsTree& operator=(const WindowsTree&) = delete;

  void file(const std::string& name, const std::string& content, DWORD attributes = 0) {
    // The temporary stream closes the file at the end of this statement, before the attributes are
    // set. Binary mode keeps "\n" one byte, on which the length of 7 for "var x;\n" relies.
    std::ofstream(root_ / name, std::ios::binary) << content;
    if (attributes != 0) SetFileAttributesW((root_ / name).c_str(), attributes);
  }
  void directory(const std::string& name) { std::filesystem::create_directories(root_ / name); }
  std::string path() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

struct Found {
  std::string name;
  int attribute;
  bool operator==(const Found&) const = default;
};

// Any result other than kFound ends the loop, so an empty list does not tell a missing directory
// from a pattern without matches. Tests that need the difference call findFirst themselves.
std::vector<Found> search(FileSystem& fileSystem, const std::string& pattern, int mask) {
  std::vector<Found> found;
  SearchRecord record;
  for (int result = fileSystem.findFirst(record, pattern, mask); result == kFound;
       result = fileSystem.findNext(record)) {
    found.push_back({record.entryName, record.entryAttribute});
  }
  return found;
}

// Lets a failed comparison print entries in hexadecimal, as the expected tables write them.
std::ostream& operator<<(std::ostream& out, const Found& found) {
  return out << found.name << "/" << std::hex << found.attribute;
}

// The names cover the ways to a DOS name: README fits already, longername.text is cut to
// LONGERNA.TEX, and a.b.c, with one dot too many, becomes AB~1.C.
void makeTree(WindowsTree& tree) {
  tree.file("README", "read me\n");
  tree.file("a.b.c", "var x;\n");
  tree.file("locked.txt", "locked\n", FILE_ATTRIBUTE_READONLY);
  tree.file("longername.text", "long\n");
  tree.file("secret.txt", "secret\n", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  tree.directory("sub");
}

// The listing gets the DOS view of names that POSIX has, in bytewise order of
// the long names, with the file system's own attribute bits.
TEST(WindowsFileSystem, ListsDosNamesWithTheFileSystemsAttributes) {
  WindowsTree tree;
  makeTree(tree);
  WindowsFileSystem fileSystem;
  const std::string directory = fileSystem.dosPathOf(tree.path());
  ASSERT_FALSE(directory.empty());
  // README comes before a.b.c because capital letters sort below small ones bytewise. The
  // attribute 0x26 is 0x20 with the hidden (0x02) and system (0x04) bits, and 0x21 adds read-only
  // (0x01).
  const std::vector<Found> all = {
      {".", 0x10},          {"..", 0x10},           {"README", 0x20},     {"AB~1.C", 0x20},
      {"LOCKED.TXT", 0x21}, {"LONGERNA.TEX", 0x20}, {"SECRET.TXT", 0x26}, {"SUB", 0x10},
  };
  EXPECT_EQ(search(fileSystem, directory + "\\*.*", 0x37), all);
  // With a mask of 0, directories and hidden or system entries are left out, but the read-only
  // file is still listed.
  const std::vector<Found> ordinary = {
      {"README", 0x20}, {"AB~1.C", 0x20}, {"LOCKED.TXT", 0x21}, {"LONGERNA.TEX", 0x20}};
  EXPECT_EQ(search(fileSystem, directory + "\\*.*", 0), ordinary);
  EXPECT_EQ(search(fileSystem, directory + "/*.C", 0), (std::vector<Found>{{"AB~1.C", 0x20}}));
  EXPECT_EQ(search(fileSystem, directory + "\\secret.txt", kHidden | kSystem),
            (std::vector<Found>{{"SECRET.TXT", 0x26}}));
  SearchRecord record;
  // A missing directory and a missing name in an existing directory give different results.
  EXPECT_EQ(fileSystem.findFirst(record, directory + "\\NONE\\*.*", 0), kPathNotFound);
  EXPECT_EQ(fileSystem.findFirst(record, directory + "\\*.XYZ", 0), kFileNotFound);
}

// A long name typed in full finds its own entry; the long-name view shows
// and matches the host names.
TEST(WindowsFileSystem, FindsLongNamesAndShowsThemInTheLongNameView) {
  WindowsTree tree;
  makeTree(tree);
  tree.file("test-0000-push.sh", "push\n");
  tree.file("test-0002-declined.sh", "declined\n");
  WindowsFileSystem fileSystem;
  const std::string directory = fileSystem.dosPathOf(tree.path());
  // The 8.3 cut of the second name is the first one's DOS name.
  EXPECT_EQ(fileSystem.shownName(directory + "\\test-0002-declined.sh"), "TEST-0~1.SH");
  EXPECT_EQ(fileSystem.shownName(directory + "\\TEST-0002-DECLINED.SH"), "TEST-0~1.SH");
  EXPECT_EQ(fileSystem.shownName(directory + "\\TEST-000.SH"), "TEST-000.SH");
  fileSystem.showLongNames(true);
  // Keeps the parent folders in DOS form, up to and including the last backslash, and puts the
  // host's spelling of the tree's own folder after it.
  const std::string longDirectory = directory.substr(0, directory.rfind('\\') + 1) +
                                    tree.path().substr(tree.path().find_last_of("\\/") + 1);
  const std::vector<Found> found = {{"test-0000-push.sh", 0x20}, {"test-0002-declined.sh", 0x20}};
  EXPECT_EQ(search(fileSystem, longDirectory + "\\test-*.sh", 0), found);
  // Case is still ignored in the long-name view, and the answer has the host's spelling.
  EXPECT_EQ(fileSystem.shownName(longDirectory + "\\LONGERNAME.TEXT"), "longername.text");
  EXPECT_NE(fileSystem.openForReading(longDirectory + "\\a.b.c"), nullptr);
}

// A search still open keeps its directory's names; once it is over they are
// freed when the search reads another branch, and read anew on coming back.
TEST(WindowsFileSystem, FreesTheNamesOfABranchTheSearchHasLeft) {
  WindowsTree tree;
  for (const char* name : {"left", "other", "third"}) tree.directory(name);
  tree.file("left/longname1.txt", "first\n");
  tree.file("other/x.txt", "x\n");
  tree.file("third/y.txt", "y\n");
  WindowsFileSystem fileSystem;
  const std::string directory = fileSystem.dosPathOf(tree.path());
  SearchRecord open;
  // The search stops at its first entry, so it stays open and holds the names of LEFT while other
  // branches are read.
  ASSERT_EQ(fileSystem.findFirst(open, directory + "\\LEFT\\*.*", 0), kFound);
  EXPECT_NE(open.directoryHold, nullptr);
  // A file made later, which would take that name.
  tree.file("left/longname.txt", "second\n");
  ASSERT_EQ(search(fileSystem, directory + "\\OTHER\\*.*", 0),
            (std::vector<Found>{{"X.TXT", 0x20}}));
  // The new file is absent because the open search kept the old names: longname1.txt is still
  // LONGNAME.TXT.
  EXPECT_EQ(search(fileSystem, directory + "\\LEFT\\*.*", 0),
            (std::vector<Found>{{"LONGNAME.TXT", 0x20}}));
  // Running out of entries ends the search and releases its hold, so reading THIRD next can free
  // the names of LEFT.
  EXPECT_EQ(fileSystem.findNext(open), kNoMoreEntries);
  EXPECT_EQ(open.directoryHold, nullptr);
  ASSERT_EQ(search(fileSystem, directory + "\\THIRD\\*.*", 0),
            (std::vector<Found>{{"Y.TXT", 0x20}}));
  // On the new reading longname.txt sorts first, as "." is below "1", and takes LONGNAME.TXT. That
  // leaves LONGNA~1.TXT for longname1.txt.
  EXPECT_EQ(search(fileSystem, directory + "\\LEFT\\*.*", 0),
            (std::vector<Found>{{"LONGNAME.TXT", 0x20}, {"LONGNA~1.TXT", 0x20}}));
  // The directory asked for by its host path keeps its names for the run.
  tree.file("later.txt", "later\n");
  EXPECT_FALSE(fileSystem.fileExists(directory + "\\LATER.TXT"));
}

TEST(WindowsFileSystem, OpensFilesByTheirDosNames) {
  WindowsTree tree;
  makeTree(tree);
  WindowsFileSystem fileSystem;
  const std::string directory = fileSystem.dosPathOf(tree.path());
  const std::unique_ptr<InputFile> file = fileSystem.openForReading(directory + "\\ab~1.c");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->length(), 7u);
  std::array<char, 64> buffer{};
  // Both arguments are evaluated before the string is built, so read has filled the buffer by
  // then, and its result gives the length.
  EXPECT_EQ(std::string(buffer.data(), file->read(buffer)), "var x;\n");
  EXPECT_TRUE(fileSystem.fileExists(directory + "\\LOCKED.TXT"));
  EXPECT_FALSE(fileSystem.fileExists(directory + "\\SUB"));
  EXPECT_FALSE(fileSystem.fileExists(directory + "\\MISSING.TXT"));
  EXPECT_TRUE(fileSystem.directoryExists(directory + "\\SUB"));
}

// The current drive and directory are the process's; selecting a drive
// changes only the file system's own state.
TEST(WindowsFileSystem, StartsFromTheProcesssCurrentDirectory) {
  WindowsTree tree;
  makeTree(tree);
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(tree.path() + "\\sub");
  WindowsFileSystem fileSystem;
  // Going back at once shows that the file system took its directory when it was constructed. It
  // also frees sub for removal, since Windows does not delete a directory that is a process's
  // current one.
  std::filesystem::current_path(previous);
  const std::string directory = fileSystem.dosPathOf(tree.path() + "\\sub");
  ASSERT_GE(directory.size(), 3u);
  EXPECT_EQ(fileSystem.currentDrive(), directory.substr(0, 1));
  // For a path such as C:\TEMP\SUB, substr(2) drops the drive and colon and leaves \TEMP\SUB.
  EXPECT_EQ(fileSystem.currentDirectory(""), directory.substr(2));
  EXPECT_TRUE(fileSystem.fileExists("..\\README"));
  fileSystem.selectDrive("Z");
  EXPECT_EQ(fileSystem.currentDrive(), "Z");
  fileSystem.selectDrive(directory.substr(0, 1));
  EXPECT_TRUE(fileSystem.fileExists("..\\README"));
}

TEST(WindowsProcess, GivesPathAndProgramInDosForm) {
  WindowsTree tree;
  makeTree(tree);
  // Three entries: an existing folder, a missing one and one in quotes. The expected value drops
  // the missing entry and the quotes.
  const std::wstring path = std::filesystem::path(tree.path() + "\\sub;" + tree.path() +
                                                  "\\missing;\"" + tree.path() + "\"")
                                .wstring();
  std::array<wchar_t, 32768> saved{};
  const DWORD savedLength = GetEnvironmentVariableW(L"PATH", saved.data(), saved.size());
  SetEnvironmentVariableW(L"PATH", path.c_str());
  WindowsFileSystem fileSystem;
  WindowsProcess process(fileSystem);
  const std::string directory = fileSystem.dosPathOf(tree.path());
  EXPECT_EQ(process.environmentVariable("PATH"), directory + "\\SUB;" + directory);
  // A saved length of 0 means PATH was unset or empty, and a null value removes it again. The
  // check above is an EXPECT, so this line runs even when it fails.
  SetEnvironmentVariableW(L"PATH", savedLength > 0 ? saved.data() : nullptr);
  EXPECT_TRUE(process.programPath().ends_with(".EXE")) << process.programPath();
  EXPECT_EQ(process.programPath()[1], ':');
}

// A press without a character gives kExtendedKey for arrow and function keys and no key for Shift
// or Control alone. Characters come back as code page 437 bytes, so é is 0x82.
TEST(WindowsKeyboard, TurnsKeyPressesIntoKeys) {
  EXPECT_EQ(keyOfPress(VK_ESCAPE, 27), kEscapeKey);
  EXPECT_EQ(keyOfPress('A', u'a'), 'a');
  EXPECT_EQ(keyOfPress(VK_RETURN, u'\r'), '\r');
  EXPECT_EQ(keyOfPress(VK_LEFT, 0), kExtendedKey);
  EXPECT_EQ(keyOfPress(VK_F1, 0), kExtendedKey);
  EXPECT_EQ(keyOfPress(VK_SHIFT, 0), std::nullopt);
  EXPECT_EQ(keyOfPress(VK_CONTROL, 0), std::nullopt);
  EXPECT_EQ(keyOfPress('E', u'\u00e9'), 0x82);
}

}  // namespace
}  // namespace trawl
