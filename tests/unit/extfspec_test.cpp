/*
 * Resolves typed file specifications against a small directory tree and checks the full path and
 * the status that come back. ExtfspecTest makes the tree, and its fileSystem method maps drives C
 * and D onto it with a current directory. Tables of ResolutionCase then go through EXTFSPEC, first
 * in the 8.3 view of names and later in the long-name view too. In the tables status 0 is a usable
 * result, -1 a refused specification, 1 a drive that cannot be selected and 2 a directory that is
 * missing. The last test covers RINSTR, a search for the last occurrence of a string.
 */
#include "files/extfspec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/rinstr.h"
#include "platform/posix_file_system.h"
#include "temp_tree.h"

namespace trawl {
namespace {

// With status -1 the text is what had been built when the fault was met: empty for a refused
// character, but "C:\WORK\SUB\A\" for the doubled backslash in a\\b.
struct ResolutionCase {
  std::string spec;
  std::string text;
  int status;
};

// Drive C with the current directory C:\WORK\SUB, where C:\WORK holds the
// directory DOCS; drive D holds drive C's directory, so its current
// directory is D:\C\WORK\SUB.
class ExtfspecTest : public ::testing::Test {
 protected:
  // The host names are in lower case, so the capitals expected in the 8.3 view come from the
  // resolution and not from the disk.
  ExtfspecTest() {
    tree.directory("c/work/sub");
    tree.directory("c/work/docs");
  }
  PosixFileSystem fileSystem() {
    DriveMap drives;
    // The drive letter gives the index, A being 0, so C is 2 and D is 3. Letters left without a
    // directory, such as Q, are the drives that cannot be selected.
    drives.hostDirectory['C' - 'A'] = tree.path("c");
    drives.hostDirectory['D' - 'A'] = tree.root();
    return PosixFileSystem(drives, tree.path("c/work/sub"));
  }
  TempTree tree;
};

TEST_F(ExtfspecTest, ResolvesTheExamples) {
  // A final part that names an existing directory gets "*.*", as c:/work/docs does, while another
  // name without a dot gets a bare dot. Extensions are cut to three characters: a.bcde.f gives
  // A.BCD and passes, but a.b.c keeps "b.c" with its second dot and is refused. A missing
  // directory still yields the full text, with status 2.
  const std::vector<ResolutionCase> cases = {
      {"x.txt", "C:\\WORK\\SUB\\X.TXT", 0},
      {"..\\x.txt", "C:\\WORK\\X.TXT", 0},
      {"..\\..\\..", "C:\\", -1},
      {"c:/work/docs", "C:\\WORK\\DOCS\\*.*", 0},
      {"\\work\\docs\\", "C:\\WORK\\DOCS\\*.*", 0},
      {".", "C:\\WORK\\SUB\\*.*", 0},
      {"c:", "C:\\WORK\\SUB\\*.*", 0},
      {"\\", "C:\\*.*", 0},
      {"longfilename.text", "C:\\WORK\\SUB\\LONGFILE.TEX", 0},
      {"verylongdirname\\a", "C:\\WORK\\SUB\\VERYLONG\\A.", 2},
      {"readme", "C:\\WORK\\SUB\\README.", 0},
      {"*", "C:\\WORK\\SUB\\*.", 0},
      {"nodir\\*.txt", "C:\\WORK\\SUB\\NODIR\\*.TXT", 2},
      {"a+b.txt", "", -1},
      {"\"x\"", "", -1},
      {"a|b", "", -1},
      {"", "", -1},
      {"a b.txt", "C:\\WORK\\SUB\\A B.TXT", 0},
      {"ab:x", ":\\", -1},
      {"c:x:y", "C:\\", -1},
      {"c:\\\\x", "C:\\", -1},
      {"a\\\\b", "C:\\WORK\\SUB\\A\\", -1},
      {"a.b.c", "C:\\WORK\\SUB\\A.B.C", -1},
      {"a.bcde.f", "C:\\WORK\\SUB\\A.BCD", 0},
      {"d:x.txt", "D:\\C\\WORK\\SUB\\X.TXT", 0},
  };
  PosixFileSystem files = fileSystem();
  for (const ResolutionCase& c : cases) {
    const ResolvedSpec resolved = EXTFSPEC(files, c.spec, "");
    EXPECT_EQ(resolved.text, c.text) << c.spec;
    EXPECT_EQ(resolved.specStatus, c.status) << c.spec;
    // Resolving a specification on drive D, or one that fails, must leave the current drive as it
    // was; otherwise the next case would resolve against the wrong directory.
    EXPECT_EQ(files.currentDrive(), "C") << c.spec;
  }
}

TEST_F(ExtfspecTest, ResolvesFurtherForms) {
  // A specification on an unusable drive still gets a text, q:x.txt giving Q:\X.TXT with status 1.
  // Going up from the root is refused, as in "\..", while ".." inside a path takes back one
  // component. Byte A4 hex becomes A5 hex, the capital of that letter in code page 437.
  const std::vector<ResolutionCase> cases = {
      // Refused characters anywhere, and the forms of the drive part.
      {"x\x01.txt", "", -1},
      {"x\x7f", "", -1},
      {"a[1]", "", -1},
      {"a;b", "", -1},
      {"a=b", "", -1},
      {"\xa4.txt", "C:\\WORK\\SUB\\\xa5.TXT", 0},
      {"d:", "D:\\C\\WORK\\SUB\\*.*", 0},
      {"d:\\", "D:\\*.*", 0},
      {"D:\\C\\WORK", "D:\\C\\WORK\\*.*", 0},
      // A drive that cannot be selected: nothing of a current directory,
      // and the path after the first component stays as the final part.
      {"q:x.txt", "Q:\\X.TXT", 1},
      {"q:\\a\\b\\c.txt", "Q:\\A\\B\\C.TXT", 1},
      {"1:x", "1:\\X.", 1},
      // Components: "." and "..", directories cut to 8.3, and a component
      // with two dots kept.
      {"./x", "C:\\WORK\\SUB\\X.", 0},
      {"..", "C:\\WORK\\*.*", 0},
      {"..\\docs", "C:\\WORK\\DOCS\\*.*", 0},
      {"\\work\\.\\docs\\..\\sub\\", "C:\\WORK\\SUB\\*.*", 0},
      {"\\work\\documentation.folder\\x", "C:\\WORK\\DOCUMENT.FOL\\X.", 2},
      {"a.b.c\\x", "C:\\WORK\\SUB\\A.B.C\\X.", 2},
      {"\\..", "C:\\", -1},
      // Final parts: the dot, the wildcards and over-long names.
      {"readme.", "C:\\WORK\\SUB\\README.", 0},
      {"*.*", "C:\\WORK\\SUB\\*.*", 0},
      {".txt", "C:\\WORK\\SUB\\.TXT", 0},
      {"verylongname", "C:\\WORK\\SUB\\VERYLONG.", 0},
      {"\\work\\doc?", "C:\\WORK\\DOC?.", 0},
      {"\\work\\docs\\..\\..\\..\\x", "C:\\", -1},
  };
  PosixFileSystem files = fileSystem();
  for (const ResolutionCase& c : cases) {
    const ResolvedSpec resolved = EXTFSPEC(files, c.spec, "");
    EXPECT_EQ(resolved.text, c.text) << c.spec;
    EXPECT_EQ(resolved.specStatus, c.status) << c.spec;
  }
}

TEST_F(ExtfspecTest, AppendsTheDefaultExtensionToAFinalNameWithoutADot) {
  PosixFileSystem files = fileSystem();
  // The default extension may come with or without its dot and is cut to three characters like a
  // typed one, so ".text" gives TEX.
  EXPECT_EQ(EXTFSPEC(files, "readme", "txt").text, "C:\\WORK\\SUB\\README.TXT");
  EXPECT_EQ(EXTFSPEC(files, "readme", ".text").text, "C:\\WORK\\SUB\\README.TEX");
  // A dot at the end of the name counts as an empty extension that was asked for, so no default is
  // added.
  EXPECT_EQ(EXTFSPEC(files, "readme.", "txt").text, "C:\\WORK\\SUB\\README.");
  EXPECT_EQ(EXTFSPEC(files, "q:readme", "ini").text, "Q:\\README.INI");
  // An existing directory gets "*.*" in place of the default extension.
  EXPECT_EQ(EXTFSPEC(files, "..\\docs", "txt").text, "C:\\WORK\\DOCS\\*.*");
  EXPECT_EQ(resolveSpec(files, "readme"), "C:\\WORK\\SUB\\README.");
}

TEST_F(ExtfspecTest, TakesAHiddenDirectoryForMissing) {
  tree.directory("c/work/sub/.git");
  PosixFileSystem files = fileSystem();
  // As the last part the hidden directory is taken for a file name: it gets a dot, not "*.*", and
  // status 0. With a further part behind it, it is a missing directory and gives 2.
  const ResolvedSpec resolved = EXTFSPEC(files, "git~1", "");
  EXPECT_EQ(resolved.text, "C:\\WORK\\SUB\\GIT~1.");
  EXPECT_EQ(resolved.specStatus, 0);
  EXPECT_EQ(EXTFSPEC(files, "git~1\\*.c", "").specStatus, 2);
}

TEST_F(ExtfspecTest, ShowsAHostNameTypedInFullByItsEntrysName) {
  // Cut to 8.3 both test names become TEST-000.SH. The first keeps that name and the second is
  // shown as TEST-0~1.SH, so a plain cut of what was typed would name the wrong file.
  tree.file("c/work/sub/test-0000-standard-git-push.sh");
  tree.file("c/work/sub/test-0002-pre-receive-declined.sh");
  tree.file("c/work/sub/jquery.min.js");
  tree.directory("c/work/Long Directory Name/.config");
  PosixFileSystem files = fileSystem();
  // A name without an entry is merely cut, which makes test-0009-missing.sh come out as
  // TEST-000.SH. A wildcard is not looked up as an entry either: in jquery.min.* the extension is
  // cut to MIN.
  const std::vector<ResolutionCase> dosView = {
      {"test-0002-pre-receive-declined.sh", "C:\\WORK\\SUB\\TEST-0~1.SH", 0},
      {"Test-0000-Standard-Git-Push.SH", "C:\\WORK\\SUB\\TEST-000.SH", 0},
      {"test-0009-missing.sh", "C:\\WORK\\SUB\\TEST-000.SH", 0},
      {"jquery.min.js", "C:\\WORK\\SUB\\JQUERY~1.JS", 0},
      {"jquery.min.*", "C:\\WORK\\SUB\\JQUERY.MIN", 0},
      // A hidden directory counts as missing, as before.
      {"..\\long directory name\\.config", "C:\\WORK\\LONG DIR\\CONFIG~1", 0},
      {"..\\long directory name\\.config\\*.ini", "C:\\WORK\\LONG DIR\\CONFIG~1\\*.INI", 2},
  };
  for (const ResolutionCase& c : dosView) {
    const ResolvedSpec resolved = EXTFSPEC(files, c.spec, "");
    EXPECT_EQ(resolved.text, c.text) << c.spec;
    EXPECT_EQ(resolved.specStatus, c.status) << c.spec;
  }
  // The same file system object is switched over, so the second table runs on the same tree and
  // drives.
  files.showLongNames(true);
  // In this view a name that has an entry is shown as the host spells it, even when typed in its
  // short form or in other capitals. Names without an entry are not cut to 8.3, and characters
  // such as + and [ are accepted, but | is still refused.
  const std::vector<ResolutionCase> longView = {
      {"TEST-0~1.SH", "C:\\work\\sub\\test-0002-pre-receive-declined.sh", 0},
      {"JQUERY.MIN.JS", "C:\\work\\sub\\jquery.min.js", 0},
      {"jquery.min.*", "C:\\work\\sub\\jquery.min.*", 0},
      {"c:", "C:\\work\\sub\\*.*", 0},
      {"..\\LONG DIRECTORY NAME\\.CONFIG", "C:\\work\\Long Directory Name\\.config", 0},
      {"..\\long dir\\*.spec.ts", "C:\\work\\Long Directory Name\\*.spec.ts", 0},
      {"missing-file.text", "C:\\work\\sub\\missing-file.text", 0},
      {"no dir\\x.txt", "C:\\work\\sub\\no dir\\x.txt", 2},
      {"a+b,c;d=[e].txt", "C:\\work\\sub\\a+b,c;d=[e].txt", 0},
      {"a|b", "", -1},
  };
  for (const ResolutionCase& c : longView) {
    const ResolvedSpec resolved = EXTFSPEC(files, c.spec, "");
    EXPECT_EQ(resolved.text, c.text) << c.spec;
    EXPECT_EQ(resolved.specStatus, c.status) << c.spec;
  }
}

// Positions count from 1 and 0 means not found. Occurrences may overlap: the last AA in AAA starts
// at 2.
TEST(Rinstr, FindsTheLastOccurrence) {
  EXPECT_EQ(RINSTR("C:\\A\\B.TXT", "\\"), 5);
  EXPECT_EQ(RINSTR("ABCABC", "BC"), 5);
  EXPECT_EQ(RINSTR("ABC", "X"), 0);
  EXPECT_EQ(RINSTR("ABC", "ABC"), 1);
  EXPECT_EQ(RINSTR("AB", "ABC"), 0);
  EXPECT_EQ(RINSTR("", "A"), 0);
  EXPECT_EQ(RINSTR("AAA", "AA"), 2);
}

}  // namespace
}  // namespace trawl
