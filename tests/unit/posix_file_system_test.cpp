/*
 * Checks the file system that shows host directories as DOS drives, against real files in a
 * temporary tree. Each test lays out files, links and modes, maps drive letters to directories of
 * the tree, and then searches, opens or translates names. The names shown depend on the other
 * entries of a directory and are kept for a time, so the order of making files and searching is
 * part of several tests. Checks that depend on denied permissions run in a child process without
 * root rights.
 */
#include "platform/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "temp_tree.h"

namespace trawl {
namespace {

// Letters must be capitals, since the index is the distance from 'A'.
DriveMap drivesOf(const std::vector<std::pair<char, std::string>>& entries) {
  DriveMap drives;
  for (const auto& [letter, host] : entries) drives.hostDirectory[letter - 'A'] = host;
  return drives;
}

// The comparison lets whole search results be compared as vectors, and the operator below prints
// the attribute in hexadecimal when they differ.
struct Found {
  std::string name;
  int attribute;
  friend bool operator==(const Found&, const Found&) = default;
};

std::ostream& operator<<(std::ostream& out, const Found& found) {
  return out << found.name << "/" << std::hex << found.attribute << std::dec;
}

// Every entry a search yields, in order.
std::vector<Found> search(FileSystem& fileSystem, std::string_view pattern, int mask) {
  // Any result other than kFound ends the loop, so a refused or failed search gives an empty list
  // just as one without matches does. Tests of the result codes call findFirst themselves.
  std::vector<Found> found;
  SearchRecord record;
  for (int result = fileSystem.findFirst(record, pattern, mask); result == kFound;
       result = fileSystem.findNext(record)) {
    found.push_back({record.entryName, record.entryAttribute});
  }
  return found;
}

std::vector<std::string> names(const std::vector<Found>& found) {
  std::vector<std::string> result;
  for (const Found& entry : found) result.push_back(entry.name);
  return result;
}

// One read of up to 64 bytes is enough for the short contents used here. A name that cannot be
// opened gives "(none)", which no test file contains.
std::string contentOf(FileSystem& fileSystem, std::string_view name) {
  const std::unique_ptr<InputFile> file = fileSystem.openForReading(name);
  if (!file) return "(none)";
  std::string content(64, '\0');
  content.resize(file->read(content));
  return content;
}

class PosixFileSystemTest : public ::testing::Test {
 protected:
  // Drive C is the root of the tree and `relative` sets the current directory. Each call makes a
  // new file system that has kept no names, which some tests use as a second run.
  PosixFileSystem fileSystemAt(const std::string& relative = "") {
    return PosixFileSystem(drivesOf({{'C', tree.root()}}),
                           relative.empty() ? tree.root() : tree.path(relative));
  }
  TempTree tree;
};

TEST_F(PosixFileSystemTest, ListsADirectoryInHostNameOrderUnderItsDosNames) {
  for (const char* name :
       {"b.txt", "a.txt", "README", "readme", ".profile", "longfilename.text", "Zeta"}) {
    tree.file(std::string("names/") + name);
  }
  tree.directory("names/sub");
  PosixFileSystem fileSystem = fileSystemAt();
  // The order is by host bytes: the dot first, capitals before small letters. README therefore
  // takes the plain name and readme gets README~1. LONGFILE.TEX is merely cut, as nothing else
  // claims it, whereas the leading dot of .profile forces a numbered name.
  EXPECT_EQ(names(search(fileSystem, "C:\\NAMES\\*.*", 0x37)),
            (std::vector<std::string>{".", "..", "PROFIL~1", "README", "ZETA", "A.TXT", "B.TXT",
                                      "LONGFILE.TEX", "README~1", "SUB"}));
  // A drive's root has no "." and "..".
  EXPECT_EQ(names(search(fileSystem, "C:\\*.*", 0x37)), std::vector<std::string>{"NAMES"});
}

// The attribute bits are 1 read-only, 2 hidden, 4 system, 0x10 directory and 0x20 archive. A name
// with a leading dot is hidden, and a FIFO, a dangling link and a link to itself count as system
// entries. Other links take the attributes of their target, so DIRLINK is a directory.
TEST_F(PosixFileSystemTest, ReadsAttributesFromTheHost) {
  tree.file("attrs/plain.txt");
  tree.file("attrs/ro.txt");
  tree.mode("attrs/ro.txt", 0444);
  tree.file("attrs/.hid");
  tree.fifo("attrs/fifo");
  tree.link("attrs/dangling", "nowhere");
  tree.link("attrs/self", "self");
  tree.directory("attrs/sub");
  tree.link("attrs/dirlink", "sub");
  tree.link("attrs/filelink", "plain.txt");
  tree.directory("attrs/rodir");
  tree.mode("attrs/rodir", 0555);
  PosixFileSystem fileSystem = fileSystemAt();
  EXPECT_EQ(search(fileSystem, "C:\\ATTRS\\*.*", 0x37), (std::vector<Found>{{".", 0x10},
                                                                            {"..", 0x10},
                                                                            {"HID~1", 0x22},
                                                                            {"DANGLING", 0x24},
                                                                            {"DIRLINK", 0x10},
                                                                            {"FIFO", 0x24},
                                                                            {"FILELINK", 0x20},
                                                                            {"PLAIN.TXT", 0x20},
                                                                            {"RO.TXT", 0x21},
                                                                            {"RODIR", 0x11},
                                                                            {"SELF", 0x24},
                                                                            {"SUB", 0x10}}));
  // Without the bits in the mask, hidden, system and directory entries stay away.
  EXPECT_EQ(names(search(fileSystem, "C:\\ATTRS\\*.*", 0)),
            (std::vector<std::string>{"FILELINK", "PLAIN.TXT", "RO.TXT"}));
  // 0x27 is 0x37 without the directory bit, so the directories, the link to one, "." and ".." drop
  // out. RO.TXT is found even with mask 0: the read-only bit does not filter.
  EXPECT_EQ(names(search(fileSystem, "C:\\ATTRS\\*.*", 0x27)),
            (std::vector<std::string>{"HID~1", "DANGLING", "FIFO", "FILELINK", "PLAIN.TXT",
                                      "RO.TXT", "SELF"}));
}

// An existing directory without a match gives kFileNotFound. A directory that is missing, is
// really a file, lies on an unmapped drive or lies above the root gives kPathNotFound. After a
// failed or finished search, findNext keeps answering kNoMoreEntries, however often it is called.
TEST_F(PosixFileSystemTest, AnswersTheResultCodesOfTheSearch) {
  tree.file("dir/a.txt");
  PosixFileSystem fileSystem = fileSystemAt();
  SearchRecord record;
  EXPECT_EQ(fileSystem.findFirst(record, "", 0x27), kFileNotFound);
  EXPECT_EQ(fileSystem.findNext(record), kNoMoreEntries);
  EXPECT_EQ(fileSystem.findFirst(record, "C:\\DIR\\", 0x27), kFileNotFound);
  EXPECT_EQ(fileSystem.findFirst(record, "C:\\DIR\\*.XYZ", 0x27), kFileNotFound);
  EXPECT_EQ(fileSystem.findFirst(record, "C:\\NODIR\\*.*", 0x27), kPathNotFound);
  EXPECT_EQ(fileSystem.findFirst(record, "C:\\DIR\\A.TXT\\*.*", 0x27), kPathNotFound);
  EXPECT_EQ(fileSystem.findFirst(record, "Q:\\*.*", 0x27), kPathNotFound);
  EXPECT_EQ(fileSystem.findFirst(record, "C:\\..\\*.*", 0x27), kPathNotFound);
  ASSERT_EQ(fileSystem.findFirst(record, "C:\\DIR\\A.TXT", 0x27), kFound);
  EXPECT_EQ(record.entryName, "A.TXT");
  EXPECT_EQ(fileSystem.findNext(record), kNoMoreEntries);
  ASSERT_EQ(fileSystem.findFirst(record, "C:\\DIR\\*.TXT", 0x27), kFound);
  EXPECT_EQ(fileSystem.findNext(record), kNoMoreEntries);
  EXPECT_EQ(fileSystem.findNext(record), kNoMoreEntries);
}

// Two searches advance in turn, with a directory test between them. Each record must keep its own
// place, as a recursive walk holds one search open for each level.
TEST_F(PosixFileSystemTest, KeepsSeveralSearchesApart) {
  tree.file("one/a1");
  tree.file("one/a2");
  tree.file("two/b1");
  tree.file("two/b2");
  PosixFileSystem fileSystem = fileSystemAt();
  SearchRecord first;
  SearchRecord second;
  ASSERT_EQ(fileSystem.findFirst(first, "C:\\ONE\\A*", 0x27), kFound);
  ASSERT_EQ(fileSystem.findFirst(second, "C:\\TWO\\*", 0x27), kFound);
  EXPECT_TRUE(fileSystem.directoryExists("C:\\TWO"));
  EXPECT_EQ(first.entryName, "A1");
  EXPECT_EQ(second.entryName, "B1");
  ASSERT_EQ(fileSystem.findNext(first), kFound);
  EXPECT_EQ(first.entryName, "A2");
  ASSERT_EQ(fileSystem.findNext(second), kFound);
  EXPECT_EQ(second.entryName, "B2");
  EXPECT_EQ(fileSystem.findNext(first), kNoMoreEntries);
}

// A name that fits 8.3 is read as a DOS name in any case: "readme" opens README, and the file
// really called readme is reached as README~1. Forward slashes, a closing dot and ".." are
// accepted.
TEST_F(PosixFileSystemTest, OpensOnlyRegularFilesByTheirDosNames) {
  tree.file("dir/README", "upper");
  tree.file("dir/readme", "lower");
  tree.file("dir/longfilename.text", "long");
  tree.file("dir/.profile", "dot");
  tree.fifo("dir/fifo");
  tree.link("dir/dangling", "nowhere");
  tree.directory("dir/sub");
  PosixFileSystem fileSystem = fileSystemAt("dir");
  EXPECT_EQ(contentOf(fileSystem, "C:\\DIR\\README"), "upper");
  EXPECT_EQ(contentOf(fileSystem, "C:\\DIR\\README~1"), "lower");
  EXPECT_EQ(contentOf(fileSystem, "c:/dir/readme"), "upper");
  EXPECT_EQ(contentOf(fileSystem, "README."), "upper");
  EXPECT_EQ(contentOf(fileSystem, "longfilename.text"), "long");
  EXPECT_EQ(contentOf(fileSystem, "..\\DIR\\PROFIL~1"), "dot");
  EXPECT_EQ(contentOf(fileSystem, "\\dir\\sub\\..\\readme"), "upper");
  // A FIFO is never opened, so this does not block.
  EXPECT_EQ(fileSystem.openForReading("FIFO"), nullptr);
  // fileExists follows the same rule as opening: a FIFO, a dangling link, a directory, an empty
  // name and a wildcard are not files.
  EXPECT_FALSE(fileSystem.fileExists("FIFO"));
  EXPECT_FALSE(fileSystem.fileExists("DANGLING"));
  EXPECT_FALSE(fileSystem.fileExists("SUB"));
  EXPECT_FALSE(fileSystem.fileExists("MISSING"));
  EXPECT_FALSE(fileSystem.fileExists(""));
  EXPECT_FALSE(fileSystem.fileExists("*.*"));
  EXPECT_TRUE(fileSystem.fileExists("readme"));
}

// Names opened one after another in one directory are found without
// resolving the directory again; a name whose directory part reads
// otherwise (another current drive, a drive prefix, a NUL) must not be taken
// for one of them.
TEST_F(PosixFileSystemTest, OpensNamesAfterOneAnotherEachInItsOwnDirectory) {
  // The content names the drive, so a file taken from the wrong one shows at once. Drive O is
  // mapped to o/sub below, which makes "o:A.TXT" the file in sub.
  for (const std::string drive : {"c", "d", "o"}) {
    tree.file(drive + "/sub/a.txt", drive);
    tree.file(drive + "/a.txt", drive + " root");
  }
  tree.file("c/sub/b.txt", "c b");
  PosixFileSystem fileSystem(
      drivesOf({{'C', tree.path("c")}, {'D', tree.path("d")}, {'O', tree.path("o/sub")}}),
      tree.path("c"));
  using namespace std::string_literals;
  // The order matters, as the names go to one file system in turn. A name ends at its NUL, so the
  // text after it must not lead to X or B.TXT, and the last entry repeats the first after the
  // others.
  const std::vector<std::pair<std::string, std::string>> opened = {
      {"SUB\\A.TXT", "c"},
      {"SUB\\B.TXT", "c b"},
      {"SUB\\MISSING", "(none)"},
      {"d:SUB\\A.TXT", "d"},
      {"d:\\A.TXT", "d root"},
      {"o:A.TXT", "o"},
      {"/:A.TXT", "(none)"},  // a separator is no drive letter
      {"/A.TXT", "c root"},
      {"C:\\SUB\\A.TXT"s + '\0' + "\\X", "c"},
      {"C:\\SUB\\A.TXT"s + '\0' + "\\B.TXT", "c"},
      {"SUB\\A.TXT", "c"},
  };
  for (const auto& [name, content] : opened)
    EXPECT_EQ(contentOf(fileSystem, name), content) << name;
  // The same text now means another file, because the current drive changed. The C: prefix still
  // leads to drive C from its own current directory.
  fileSystem.selectDrive("D");
  EXPECT_EQ(contentOf(fileSystem, "SUB\\A.TXT"), "d");
  EXPECT_EQ(contentOf(fileSystem, "C:SUB\\B.TXT"), "c b");
}

TEST_F(PosixFileSystemTest, ReadsAHostPathAsADosPathOnTheDefaultDrive) {
  tree.file("cfg/x.ini", "settings");
  // Drive C is the host's root here, so a path with forward slashes from the host's root names the
  // same file on C.
  PosixFileSystem rootDrive(drivesOf({{'C', "/"}}), "/");
  EXPECT_TRUE(rootDrive.fileExists(tree.path("cfg/x.ini")));
  EXPECT_EQ(contentOf(rootDrive, tree.path("cfg/x.ini")), "settings");
}

// A drive letter alone is its current directory and counts as existing. Wildcards, files, unmapped
// drives and the empty name do not, nor does a directory hidden by its leading dot, although files
// inside such a directory can be opened.
TEST_F(PosixFileSystemTest, TestsDirectories) {
  tree.file("work/docs/a.txt");
  tree.directory("work/.hidden");
  PosixFileSystem fileSystem = fileSystemAt("work");
  EXPECT_TRUE(fileSystem.directoryExists("C:\\WORK\\DOCS"));
  EXPECT_TRUE(fileSystem.directoryExists("docs"));
  EXPECT_TRUE(fileSystem.directoryExists("C:"));
  EXPECT_TRUE(fileSystem.directoryExists("c:\\"));
  EXPECT_TRUE(fileSystem.directoryExists("\\"));
  EXPECT_FALSE(fileSystem.directoryExists("C:\\WORK\\*.*"));
  EXPECT_FALSE(fileSystem.directoryExists("C:\\WORK\\DOCS\\A.TXT"));
  EXPECT_FALSE(fileSystem.directoryExists("C:\\WORK\\HIDDEN~1"));
  EXPECT_FALSE(fileSystem.directoryExists("C:\\WORK\\NONE"));
  EXPECT_FALSE(fileSystem.directoryExists("Q:"));
  EXPECT_FALSE(fileSystem.directoryExists(""));
  EXPECT_EQ(fileSystem.currentDrive(), "C");
}

// The host's working directory decides the current drive and that drive's directory, and the other
// drive starts at its root. An empty drive argument asks for the current drive.
TEST_F(PosixFileSystemTest, KeepsTheCurrentDriveAndEachDrivesDirectory) {
  tree.directory("c/work/sub");
  tree.directory("d/tools");
  PosixFileSystem fileSystem(drivesOf({{'C', tree.path("c")}, {'D', tree.path("d")}}),
                             tree.path("c/work/sub"));
  EXPECT_EQ(fileSystem.currentDrive(), "C");
  EXPECT_EQ(fileSystem.currentDirectory(""), "\\WORK\\SUB");
  EXPECT_EQ(fileSystem.currentDirectory("d"), "\\");
  fileSystem.selectDrive("d");
  EXPECT_EQ(fileSystem.currentDrive(), "D");
  EXPECT_EQ(fileSystem.currentDirectory(""), "\\");
  EXPECT_EQ(fileSystem.currentDirectory("C"), "\\WORK\\SUB");
  // An unmapped letter and an empty one are ignored, so D stays current.
  fileSystem.selectDrive("q");
  fileSystem.selectDrive("");
  EXPECT_EQ(fileSystem.currentDrive(), "D");
  EXPECT_TRUE(fileSystem.directoryExists("TOOLS"));
  fileSystem.selectDrive("c");
  EXPECT_TRUE(fileSystem.directoryExists("d:tools"));
  EXPECT_EQ(fileSystem.currentDrive(), "C");
}

TEST_F(PosixFileSystemTest, TakesTheDriveWithTheLongestDirectoryAsCurrent) {
  tree.directory("c/work");
  // Both drives contain the working directory. C wins because its host directory is the longer
  // one, yet D also gets the matching place as its current directory.
  PosixFileSystem nested(drivesOf({{'C', tree.path("c")}, {'D', tree.root()}}),
                         tree.path("c/work"));
  EXPECT_EQ(nested.currentDrive(), "C");
  EXPECT_EQ(nested.currentDirectory("C"), "\\WORK");
  EXPECT_EQ(nested.currentDirectory("D"), "\\C\\WORK");
  // No drive contains the working directory, so the lower letter, D, is taken whatever the order
  // of the entries, and it starts at its root.
  PosixFileSystem outside(drivesOf({{'E', tree.path("c/work")}, {'D', tree.path("c/work")}}),
                          tree.root());
  EXPECT_EQ(outside.currentDrive(), "D");
  EXPECT_EQ(outside.currentDirectory(""), "\\");
}

// The link leads back to its own directory, so the path can be lengthened without end. The names
// do not reveal this, but the identity does: it is equal for C:\A and for C:\A\LOOP\LOOP.
TEST_F(PosixFileSystemTest, FollowsALinkCycleUnderEveryNameAndKnowsItsIdentity) {
  tree.file("a/x.txt");
  tree.link("a/loop", ".");
  PosixFileSystem fileSystem = fileSystemAt();
  SearchRecord top;
  SearchRecord deep;
  ASSERT_EQ(fileSystem.findFirst(top, "C:\\A\\*.*", 0x37), kFound);
  ASSERT_EQ(fileSystem.findFirst(deep, "C:\\A\\LOOP\\LOOP\\X.TXT", 0x27), kFound);
  EXPECT_EQ(top.directoryIdentity, deep.directoryIdentity);
  ASSERT_EQ(fileSystem.findNext(top), kFound);  // ..
  ASSERT_EQ(fileSystem.findNext(top), kFound);
  EXPECT_EQ(top.entryName, "LOOP");
  // The entry's identity equals that of the directory being searched, by which a walk can
  // recognise the cycle before going down into it.
  EXPECT_EQ(top.entryIdentity, top.directoryIdentity);
}

// "longname1" is cut to LONGNAME, the very name that longname.txt fits exactly. If the directory
// were read again within the run, LONGNAME.TXT would change from the first file to the second
// between being listed and being opened.
TEST_F(PosixFileSystemTest, ReadsEachDirectoryOnceAndKeepsItsNamesWhileTheSearchIsInIt) {
  tree.file("dir/longname1.txt", "first");
  PosixFileSystem fileSystem = fileSystemAt();
  ASSERT_EQ(names(search(fileSystem, "C:\\DIR\\*.*", 0x27)),
            std::vector<std::string>{"LONGNAME.TXT"});
  // A file made later, which would take that name, changes nothing in this run.
  tree.file("dir/longname.txt", "second");
  EXPECT_EQ(names(search(fileSystem, "C:\\DIR\\*.*", 0x27)),
            std::vector<std::string>{"LONGNAME.TXT"});
  EXPECT_EQ(contentOf(fileSystem, "C:\\DIR\\LONGNAME.TXT"), "first");
  PosixFileSystem nextRun = fileSystemAt();
  // The new file system reads both files. The one that fits 8.3 takes LONGNAME.TXT, and the older
  // file moves to a numbered name.
  EXPECT_EQ(names(search(nextRun, "C:\\DIR\\*.*", 0x27)),
            (std::vector<std::string>{"LONGNAME.TXT", "LONGNA~1.TXT"}));
  EXPECT_EQ(contentOf(nextRun, "C:\\DIR\\LONGNAME.TXT"), "second");
}

// Names cannot be kept for a whole walk without holding the names of the entire tree. The later
// files make a new reading visible: where LONGNA~1.TXT appears, the directory was read again.
TEST_F(PosixFileSystemTest, FreesTheNamesOfABranchTheSearchHasLeft) {
  tree.file("work/longname1.txt");
  tree.file("left/longname1.txt");
  tree.file("other/x.txt");
  PosixFileSystem fileSystem = fileSystemAt("work");
  ASSERT_EQ(names(search(fileSystem, "C:\\LEFT\\*.*", 0x27)),
            std::vector<std::string>{"LONGNAME.TXT"});
  ASSERT_EQ(names(search(fileSystem, "C:\\WORK\\*.*", 0x27)),
            std::vector<std::string>{"LONGNAME.TXT"});
  // Files made later, which would take those names.
  tree.file("left/longname.txt");
  tree.file("work/longname.txt");
  // The search goes on in another branch: the names of LEFT are freed and
  // read anew when it comes back; the current directory keeps its names.
  ASSERT_EQ(names(search(fileSystem, "C:\\OTHER\\*.*", 0x27)), std::vector<std::string>{"X.TXT"});
  EXPECT_EQ(names(search(fileSystem, "C:\\LEFT\\*.*", 0x27)),
            (std::vector<std::string>{"LONGNAME.TXT", "LONGNA~1.TXT"}));
  EXPECT_EQ(names(search(fileSystem, "C:\\WORK\\*.*", 0x27)),
            std::vector<std::string>{"LONGNAME.TXT"});
}

// Each part is translated on its own and ".." is resolved first. The answer is empty for a path
// that does not exist or that no drive contains, such as the host's root here.
TEST_F(PosixFileSystemTest, GivesTheDosPathOfAHostPath) {
  tree.file("work/longfilename.text");
  tree.file("work/.hidden/x");
  PosixFileSystem fileSystem = fileSystemAt();
  EXPECT_EQ(fileSystem.dosPathOf(tree.path("work/longfilename.text")), "C:\\WORK\\LONGFILE.TEX");
  EXPECT_EQ(fileSystem.dosPathOf(tree.path("work/.hidden/x")), "C:\\WORK\\HIDDEN~1\\X");
  EXPECT_EQ(fileSystem.dosPathOf(tree.path("work/../work")), "C:\\WORK");
  EXPECT_EQ(fileSystem.dosPathOf(tree.root()), "C:\\");
  EXPECT_EQ(fileSystem.dosPathOf("/"), "");
  EXPECT_EQ(fileSystem.dosPathOf(tree.path("missing")), "");
}

// The target has no DOS path of its own, since it is on no drive, yet its files can be searched
// and opened by way of the link. Translating its host path therefore gives an empty string.
TEST_F(PosixFileSystemTest, ShowsWhatALinkOutsideEveryDriveLeadsToUnderTheLinksPath) {
  tree.file("outside/o.txt", "out");
  tree.directory("drive");
  tree.link("drive/out", tree.path("outside"));
  PosixFileSystem fileSystem(drivesOf({{'C', tree.path("drive")}}), tree.path("drive"));
  EXPECT_EQ(names(search(fileSystem, "C:\\OUT\\*.*", 0x27)), std::vector<std::string>{"O.TXT"});
  EXPECT_EQ(contentOf(fileSystem, "C:\\OUT\\O.TXT"), "out");
  EXPECT_EQ(fileSystem.dosPathOf(tree.path("outside/o.txt")), "");
}

// Permissions do not bind root, so these checks run in a child process that
// gives root up when the tests run as root.
void expectAsOrdinaryUser(const TempTree& tree, bool (*checks)(const TempTree&)) {
  // Lets the other user pass through the root of the tree, without which the checks would fail for
  // the wrong reason.
  tree.mode("", 0755);
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::exit(2);
        std::exit(checks(tree) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// 1 when the condition holds; the checks of a child are combined with '&'
// so that each failure is reported.
int check(bool condition, const char* what) {
  // The child reports on standard error, as its only other answer is the exit status.
  if (!condition) std::fprintf(stderr, "failed: %s\n", what);
  return condition ? 1 : 0;
}

TEST_F(PosixFileSystemTest, FindsEntriesByNameInADirectoryThatCannotBeListed) {
  tree.file("secret/proj/a.txt", "a");
  tree.file("secret/X.TXT", "x");
  tree.file("secret/y.txt", "y");
  tree.file("secret/Mixed.Txt", "m");
  // Mode 0711 lets others pass through the directory but not list it. Names in it can then be
  // found only by trying them on the host: as typed, then in small letters. Mixed.Txt fits neither
  // and stays unfound, and a wildcard has nothing to compare with, so it is denied. The directory
  // proj below it can be listed as usual.
  tree.mode("secret", 0711);
  expectAsOrdinaryUser(tree, [](const TempTree& t) -> bool {
    PosixFileSystem fileSystem(drivesOf({{'C', t.root()}}), t.path("secret/proj"));
    SearchRecord record;
    return check(fileSystem.currentDirectory("") == "\\SECRET\\PROJ", "current directory") &
           check(fileSystem.fileExists("C:\\SECRET\\PROJ\\A.TXT"), "known from the directory") &
           check(fileSystem.fileExists("C:\\SECRET\\X.TXT"), "name as it is") &
           check(fileSystem.fileExists("C:\\SECRET\\Y.TXT"), "name in lower case") &
           check(!fileSystem.fileExists("C:\\SECRET\\MIXED.TXT"), "mixed case not found") &
           check(fileSystem.findFirst(record, "C:\\SECRET\\*.*", 0x37) == kAccessDenied,
                 "wildcard search denied") &
           check(fileSystem.findFirst(record, "C:\\SECRET\\Y.TXT", 0x27) == kFound, "named search");
  });
}

TEST_F(PosixFileSystemTest, ListsButDoesNotOpenAFileThatCannotBeRead) {
  tree.file("dir/locked.txt", "secret");
  // The file can be written but not read. Listing needs only rights on the directory, so the entry
  // is found, while opening fails and fileExists answers no.
  tree.mode("dir/locked.txt", 0200);
  expectAsOrdinaryUser(tree, [](const TempTree& t) -> bool {
    PosixFileSystem fileSystem(drivesOf({{'C', t.root()}}), t.root());
    SearchRecord record;
    return check(fileSystem.findFirst(record, "C:\\DIR\\*.*", 0x27) == kFound, "listed") &
           check(record.entryName == "LOCKED.TXT", "its name") &
           check(fileSystem.openForReading("C:\\DIR\\LOCKED.TXT") == nullptr, "not opened") &
           check(!fileSystem.fileExists("C:\\DIR\\LOCKED.TXT"), "does not exist");
  });
}

// A typed name too long for 8.3 is first looked up as a host name, in its exact case and then in
// any case, and only after that cut to a DOS name. Thus "test-0002-..." finds its own file
// although cutting would give TEST-000.SH, the name of test-0000. LONGER-NAME.TXT matches neither
// file exactly and takes the first in host order, Longer-name.txt.
TEST_F(PosixFileSystemTest, AHostNameTypedInFullFindsItsOwnEntry) {
  tree.file("t/test-0000-standard-git-push.sh", "push");
  tree.file("t/test-0002-pre-receive-declined.sh", "declined");
  tree.file("t/Longer-name.txt", "upper");
  tree.file("t/longer-name.txt", "lower");
  tree.file("t/.bashrc", "rc");
  tree.file("t/.config/settings.ini", "settings");
  tree.file("t/jquery.min.js", "jq");
  tree.file("t/app.js", "app");
  PosixFileSystem fileSystem = fileSystemAt("t");
  struct NameCase {
    const char* typed;
    const char* content;
    const char* shown;
  };
  for (const NameCase& c : {
           NameCase{"test-0002-pre-receive-declined.sh", "declined", "TEST-0~1.SH"},
           NameCase{"C:\\T\\test-0000-standard-git-push.sh", "push", "TEST-000.SH"},
           NameCase{"TEST-0002-PRE-RECEIVE-DECLINED.SH", "declined", "TEST-0~1.SH"},
           // A long name that no entry has is cut to 8.3 and keeps its DOS meaning.
           NameCase{"test-0009-missing.sh", "push", "TEST-000.SH"},
           NameCase{"longer-name.txt", "lower", "LONGER~1.TXT"},
           NameCase{"LONGER-NAME.TXT", "upper", "LONGER-N.TXT"},
           NameCase{".bashrc", "rc", "BASHRC~1"},
           NameCase{"c:/t/.config/settings.ini", "settings", "SETTINGS.INI"},
           NameCase{"jquery.min.js", "jq", "JQUERY~1.JS"},
       }) {
    EXPECT_EQ(contentOf(fileSystem, c.typed), c.content) << c.typed;
    EXPECT_EQ(fileSystem.shownName(c.typed).value_or("(none)"), c.shown) << c.typed;
  }
  // The second dot of jquery.min.js forces a numbered DOS name, and the pattern is compared with
  // that name.
  EXPECT_EQ(names(search(fileSystem, "C:\\T\\*.JS", 0x27)),
            (std::vector<std::string>{"APP.JS", "JQUERY~1.JS"}));
  EXPECT_EQ(names(search(fileSystem, "C:\\T\\.config\\*.*", 0x27)),
            std::vector<std::string>{"SETTINGS.INI"});
}

TEST_F(PosixFileSystemTest, ShowsAndMatchesLongNamesInTheLongNameView) {
  tree.file("Src/jquery.min.js", "jq");
  tree.file("Src/jquery", "bare");
  tree.file("Src/app.spec.ts", "spec");
  tree.file("Src/app.ts", "app");
  tree.file("Src/Makefile", "make");
  PosixFileSystem fileSystem = fileSystemAt();
  // From here on, patterns are compared with the host names as well as the DOS names, still in any
  // case, and results carry the host names. "*.*" also takes names without a dot, and "jquery.*"
  // takes "jquery".
  fileSystem.showLongNames(true);
  struct PatternCase {
    const char* pattern;
    std::vector<std::string> found;
  };
  for (const PatternCase& c : {
           PatternCase{"c:\\src\\*.*",
                       {".", "..", "Makefile", "app.spec.ts", "app.ts", "jquery", "jquery.min.js"}},
           PatternCase{"c:\\src\\*.JS", {"jquery.min.js"}},
           PatternCase{"c:\\src\\*.spec.ts", {"app.spec.ts"}},
           PatternCase{"c:\\src\\*e*", {"Makefile", "app.spec.ts", "jquery", "jquery.min.js"}},
           PatternCase{"c:\\src\\jquery.*", {"jquery", "jquery.min.js"}},
           PatternCase{"c:\\src\\app.?s", {"app.ts"}},
           // The DOS names match too: APPSPE~1.TS.
           PatternCase{"c:\\src\\*~1.*", {"app.spec.ts", "jquery.min.js"}},
       }) {
    EXPECT_EQ(names(search(fileSystem, c.pattern, 0x37)), c.found) << c.pattern;
  }
  // Both the long name and the DOS name still open the file, but a leading part such as
  // "jquery.min" is not enough. shownName turns even a DOS path into the host's spelling.
  EXPECT_EQ(contentOf(fileSystem, "C:\\SRC\\JQUERY.MIN.JS"), "jq");
  EXPECT_EQ(contentOf(fileSystem, "c:\\src\\JQUERY~1.JS"), "jq");
  EXPECT_EQ(contentOf(fileSystem, "c:\\src\\jquery.min"), "(none)");
  EXPECT_EQ(fileSystem.shownName("c:\\SRC\\APPSPE~1.TS").value_or("(none)"), "app.spec.ts");
  EXPECT_EQ(fileSystem.shownName("c:\\src").value_or("(none)"), "Src");
}

TEST_F(PosixFileSystemTest, FindsALongNameInADirectoryThatCannotBeListed) {
  tree.file("secret/a-very-long-name.txt", "long");
  tree.mode("secret", 0711);
  expectAsOrdinaryUser(tree, [](const TempTree& t) -> bool {
    PosixFileSystem fileSystem(drivesOf({{'C', t.root()}}), t.root());
    // This must be worked out before the view is switched, since the switch changes what shownName
    // answers. Without a listing, a long name is found only in its exact case, and its DOS form is
    // the plain cut, A-VERY-L.TXT.
    const int dosView =
        check(!fileSystem.fileExists("C:\\SECRET\\A-VERY-LONG-NAME.TXT"), "other case") &
        check(fileSystem.fileExists("C:\\SECRET\\a-very-long-name.txt"), "typed in full") &
        check(fileSystem.shownName("C:\\SECRET\\a-very-long-name.txt") == "A-VERY-L.TXT",
              "shown by its natural form");
    fileSystem.showLongNames(true);
    return dosView &
           check(fileSystem.shownName("C:\\SECRET\\a-very-long-name.txt") == "a-very-long-name.txt",
                 "long name shown");
  });
}

TEST_F(PosixFileSystemTest, ReachesATreeDeeperThanTheLongestHostPath) {
  // 22 levels of 200 characters and a separator make 4422, more than the 4096 that Linux allows
  // for one path. The DOS path has 9 characters a level, 198 in all, so the limit can only be met
  // on the host side.
  tree.deepChain(std::string(200, 'd'), 22, "bottom.txt", "deep");
  PosixFileSystem fileSystem = fileSystemAt();
  std::string path = "C:";
  for (int level = 0; level < 22; ++level) {
    // "." and ".." come first below the root, so the last entry is the next level. The level is
    // searched before the path grows, so a failure tells the depth at which it began.
    EXPECT_EQ(names(search(fileSystem, path + "\\*.*", 0x37)).back(), "DDDDDDDD") << level;
    path += "\\DDDDDDDD";
  }
  EXPECT_EQ(names(search(fileSystem, path + "\\*.*", 0x27)),
            std::vector<std::string>{"BOTTOM.TXT"});
  EXPECT_EQ(contentOf(fileSystem, path + "\\BOTTOM.TXT"), "deep");
}

}  // namespace
}  // namespace trawl
