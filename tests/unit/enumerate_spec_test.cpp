/*
 * Exercises enumerateSpec, which turns one file specification into calls of an action, one for
 * each selected file, and returns whether the run should go on. The fixture tests put files into
 * the in-memory file system of a TestPlatform, adjust run.settings and compare the names in
 * scanned and the text in output(); both pile up over several calls until a test clears them. The
 * EnumerateSpecOnTheHost tests build a real directory tree instead and read it through
 * PosixFileSystem, since links, FIFOs and long host paths need a host. Expected names are full
 * paths in the order of the calls.
 */
#include "files/enumerate_spec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/run_end.h"
#include "files/dos_text_reader.h"
#include "platform/posix_file_system.h"
#include "platform/testing/test_platform.h"
#include "temp_tree.h"
#include "test_run.h"

namespace trawl {
namespace {

using Names = std::vector<std::string>;

// A run on the test doubles with drive C, the current directory C:\WORK and
// the default settings of file selection. The action records each file and
// stops at the one named stopAt.
class EnumerateSpecTest : public ::testing::Test {
 protected:
  EnumerateSpecTest() : run(test) {
    run.settings.useColor = false;
    run.settings.attrExclude = kReadOnly | kHidden | kSystem;
    test.fileSystem.workingDirectories['C'] = "\\WORK";
  }

  // The names are full paths in capitals, and the files are empty. Directories are not added: SUB
  // exists because the path of a file runs through it.
  void addFiles(const Names& names) {
    for (const std::string& name : names) test.fileSystem.files[name] = "";
  }
  // The action records a name before it compares it with stopAt, so the file that stops the
  // enumeration is the last one in scanned.
  Flow enumerate(std::string_view spec) {
    return enumerateSpec(run.platform.fileSystem, run.pager, run.usage, run.settings, spec,
                         [this](std::string_view name) {
                           scanned.emplace_back(name);
                           return name == stopAt ? Flow::kStop : Flow::kGoOn;
                         });
  }
  const std::string& output() const { return test.console.output; }

  // run is built from test, and members are initialised in the order of their declaration, so test
  // has to stay ahead of run.
  TestPlatform test;
  TestRun run;
  Names scanned;
  std::string stopAt;
};

TEST_F(EnumerateSpecTest, SelectsTheFilesOfASpecificationInDirectoryOrder) {
  addFiles({"C:\\WORK\\B.TXT", "C:\\WORK\\A.TXT", "C:\\WORK\\C.DOC", "C:\\WORK\\SUB\\D.TXT",
            "C:\\WORK\\FILE.TXT"});
  EXPECT_EQ(enumerate("*.TXT"), Flow::kGoOn);
  // The names come sorted although B.TXT was added before A.TXT, and SUB\D.TXT is left out because
  // recursion is off.
  EXPECT_EQ(scanned, (Names{"C:\\WORK\\A.TXT", "C:\\WORK\\B.TXT", "C:\\WORK\\FILE.TXT"}));
  EXPECT_EQ(output(), "");
  scanned.clear();
  // Without /S the directory search's own rules: '?' matches a missing character.
  enumerate("FILE?.TXT");
  EXPECT_EQ(scanned, Names{"C:\\WORK\\FILE.TXT"});
  scanned.clear();
  // SUB names a directory, so the files in it are selected.
  enumerate("C:\\WORK\\SUB");
  EXPECT_EQ(scanned, Names{"C:\\WORK\\SUB\\D.TXT"});
}

TEST_F(EnumerateSpecTest, NotesASpecificationThatSelectsNothingInRed) {
  // Only a console's cells show the colours.
  test.console.redirected = false;
  run.settings.useColor = true;
  EXPECT_EQ(enumerate("x.txt"), Flow::kGoOn);
  EXPECT_EQ(output(), "NOTE:  Nothing found for C:\\WORK\\X.TXT\n");
  EXPECT_EQ(test.console.readCell(1, 1).attribute, 0x04);
  // The note ends its own line, so this text starts in row 2. Its attribute shows that the red of
  // the note, 0x04, does not carry over to later output, which is back at 0x07.
  test.console.write("after", TextOrigin::kOwn);
  EXPECT_EQ(test.console.readCell(2, 1).attribute, 0x07);
}

TEST_F(EnumerateSpecTest, WritesTheNoteInTheUsualColoursWithoutColour) {
  enumerate("x.txt");
  EXPECT_EQ(test.console.readCell(1, 1).attribute, 0x07);
}

TEST_F(EnumerateSpecTest, SearchesSubdirectoriesDepthFirstInDirectoryOrder) {
  run.settings.recurse = true;
  addFiles({"C:\\WORK\\A.C", "C:\\WORK\\B\\X.C", "C:\\WORK\\B\\Y.H", "C:\\WORK\\C.C",
            "C:\\WORK\\D\\E\\F.C", "C:\\WORK\\HID\\X.C", "C:\\WORK\\HID\\Y.C", "C:\\WORK\\D.C"});
  test.fileSystem.attributes["C:\\WORK\\HID"] = kDirectory | kHidden;
  test.fileSystem.attributes["C:\\WORK\\HID\\Y.C"] = kArchive | kHidden;
  EXPECT_EQ(enumerate("*.c"), Flow::kGoOn);
  // A directory is searched at its own place among the files, so B\X.C comes between A.C and C.C.
  // HID is entered although it is hidden and hidden files are excluded; the exclusion does apply
  // to the file HID\Y.C. B\Y.H fails the pattern.
  EXPECT_EQ(scanned, (Names{"C:\\WORK\\A.C", "C:\\WORK\\B\\X.C", "C:\\WORK\\C.C",
                            "C:\\WORK\\D\\E\\F.C", "C:\\WORK\\D.C", "C:\\WORK\\HID\\X.C"}));
  EXPECT_EQ(output(), "");
}

TEST_F(EnumerateSpecTest, AppliesThePatternByItsOwnRulesUnderRecursion) {
  run.settings.recurse = true;
  addFiles({"C:\\WORK\\FILE.TXT", "C:\\WORK\\FILE1.TXT", "C:\\WORK\\SUB\\FILE2.TXT",
            "C:\\WORK\\SUB\\NOTE.TXT", "C:\\WORK\\SUB\\NOTE.DOC", "C:\\WORK\\README"});
  // Under recursion '?' needs a character to match: FILE1.TXT and FILE2.TXT are selected but
  // FILE.TXT is not, unlike in the plain directory search.
  enumerate("FILE?.TXT");
  EXPECT_EQ(scanned, (Names{"C:\\WORK\\FILE1.TXT", "C:\\WORK\\SUB\\FILE2.TXT"}));
  scanned.clear();
  // A pattern with nothing before the dot stands for all names with that extension.
  enumerate(".txt");
  EXPECT_EQ(scanned, (Names{"C:\\WORK\\FILE.TXT", "C:\\WORK\\FILE1.TXT", "C:\\WORK\\SUB\\FILE2.TXT",
                            "C:\\WORK\\SUB\\NOTE.TXT"}));
  scanned.clear();
  // A pattern without a dot selects only names without an extension, so README is the one file
  // left.
  enumerate("*");
  EXPECT_EQ(scanned, Names{"C:\\WORK\\README"});
}

TEST_F(EnumerateSpecTest, LooksForANameInEverySubdirectoryAndSearchesADirectoryOfThatName) {
  addFiles({"C:\\WORK\\README", "C:\\WORK\\SUB\\README", "C:\\WORK\\OTHER\\README\\NOTE.TXT",
            "C:\\WORK\\OTHER\\README\\DEEP\\X"});
  // Without recursion only the file in the current directory counts; the files and directories of
  // that name further down are not looked for.
  enumerate("readme");
  EXPECT_EQ(scanned, Names{"C:\\WORK\\README"});
  scanned.clear();
  run.settings.recurse = true;
  enumerate("readme");
  // In WORK and SUB the name is a file and is selected as such. In OTHER it is a directory, so
  // everything below it is selected, DEEP included, and the paths keep a dot after README. The
  // order is again that of the directory: OTHER, README, SUB.
  EXPECT_EQ(scanned,
            (Names{"C:\\WORK\\OTHER\\README.\\DEEP\\X", "C:\\WORK\\OTHER\\README.\\NOTE.TXT",
                   "C:\\WORK\\README", "C:\\WORK\\SUB\\README"}));
}

TEST_F(EnumerateSpecTest, NotesOnlyWhenNothingWasSelectedInTheWholeTree) {
  run.settings.recurse = true;
  addFiles({"C:\\WORK\\A.TXT", "C:\\WORK\\B\\C\\D\\DEEP.C"});
  // The only match lies three directories below WORK. WORK, B and C select nothing themselves, yet
  // no note may appear, so whether to write one can be decided only after the whole tree has been
  // searched.
  enumerate("*.c");
  EXPECT_EQ(scanned, Names{"C:\\WORK\\B\\C\\D\\DEEP.C"});
  EXPECT_EQ(output(), "");
  enumerate("*.h");
  EXPECT_EQ(output(), "NOTE:  Nothing found for C:\\WORK\\*.H\n");
}

TEST_F(EnumerateSpecTest, WritesADebugLineForEverySpecificationEntered) {
  run.settings.recurse = true;
  run.settings.debug = true;
  addFiles({"C:\\WORK\\SUB\\A.TXT", "C:\\WORK\\SUB\\INNER\\B.TXT", "C:\\WORK\\Z.TXT"});
  enumerate("*.C");
  // The first line shows the specification as it was given, the lines for the subdirectories show
  // full paths, and the switch at the end shows whether recursion is on. The note comes once,
  // after all levels, and names the resolved specification of the top level.
  EXPECT_EQ(output(),
            "DEBUG:  Scanning *.C /S \n"
            "DEBUG:  Scanning C:\\WORK\\SUB\\*.C /S \n"
            "DEBUG:  Scanning C:\\WORK\\SUB\\INNER\\*.C /S \n"
            "NOTE:  Nothing found for C:\\WORK\\*.C\n");
  test.console.output.clear();
  run.settings.recurse = false;
  enumerate("Z.TXT");
  EXPECT_EQ(output(), "DEBUG:  Scanning Z.TXT /-S \n");
}

TEST_F(EnumerateSpecTest, GoesBelowTwentyLevels) {
  run.settings.recurse = true;
  std::string path = "C:\\WORK";
  // Nests thirty directories, L0 to L29, so a limit of twenty levels in the recursion would lose
  // the file at the bottom.
  for (int level = 0; level < 30; ++level) path += "\\L" + std::to_string(level);
  addFiles({path + "\\BOTTOM.TXT"});
  enumerate("*.TXT");
  EXPECT_EQ(scanned, Names{path + "\\BOTTOM.TXT"});
}

TEST_F(EnumerateSpecTest, SelectsFilesByTheAttributeMasks) {
  addFiles({"C:\\WORK\\R.TXT", "C:\\WORK\\H.TXT", "C:\\WORK\\S.TXT", "C:\\WORK\\N.TXT",
            "C:\\WORK\\X.TXT", "C:\\WORK\\RH.TXT"});
  // N.TXT is given no attributes here and keeps the default of the test double. The cases show
  // that this default has the archive bit: A-R selects N.TXT and -A leaves it out.
  auto& attributes = test.fileSystem.attributes;
  attributes["C:\\WORK\\R.TXT"] = kArchive | kReadOnly;
  attributes["C:\\WORK\\H.TXT"] = kArchive | kHidden;
  attributes["C:\\WORK\\S.TXT"] = kArchive | kSystem;
  attributes["C:\\WORK\\X.TXT"] = 0;
  attributes["C:\\WORK\\RH.TXT"] = kReadOnly | kHidden;
  // The masks are sums of the DOS attribute bits: 1 read-only, 2 hidden, 4 system, 32 archive. A
  // file is selected if it has at least one bit of include, or include is 0, and no bit of
  // exclude. With include 3, R.TXT (33), H.TXT (34) and RH.TXT (3) all qualify, since one common
  // bit is enough. With include 32 and exclude 1, H.TXT stays but R.TXT drops out for its bit 1.
  struct MaskCase {
    // Only a label for failure messages; the specification enumerated is *.* in each case.
    const char* spec;
    int include;
    int exclude;
    Names selected;
  };
  const std::vector<MaskCase> cases = {
      {"-H-R-S", 0, 7, {"N.TXT", "X.TXT"}},
      {"ALL", 0, 0, {"H.TXT", "N.TXT", "R.TXT", "RH.TXT", "S.TXT", "X.TXT"}},
      {"H", 2, 0, {"H.TXT", "RH.TXT"}},
      {"RH", 3, 0, {"H.TXT", "R.TXT", "RH.TXT"}},
      {"A-R", 32, 1, {"H.TXT", "N.TXT", "S.TXT"}},
      {"-A", 0, 32, {"RH.TXT", "X.TXT"}},
  };
  for (const MaskCase& c : cases) {
    run.settings.attrInclude = c.include;
    run.settings.attrExclude = c.exclude;
    scanned.clear();
    enumerate("*.*");
    Names selected;
    for (const std::string& name : c.selected) selected.push_back("C:\\WORK\\" + name);
    EXPECT_EQ(scanned, selected) << c.spec;
  }
}

TEST_F(EnumerateSpecTest, EntersDirectoriesWhateverTheMasks) {
  run.settings.recurse = true;
  run.settings.attrInclude = kHidden;
  run.settings.attrExclude = 0;
  addFiles({"C:\\WORK\\SYS\\IN.TXT", "C:\\WORK\\SYS\\PLAIN.TXT"});
  // SYS lacks the hidden bit that the include mask asks for and is entered all the same. Inside it
  // the mask applies to the files: IN.TXT is hidden and selected, PLAIN.TXT is not.
  test.fileSystem.attributes["C:\\WORK\\SYS"] = kDirectory | kSystem | kReadOnly;
  test.fileSystem.attributes["C:\\WORK\\SYS\\IN.TXT"] = kArchive | kHidden;
  enumerate("*.*");
  EXPECT_EQ(scanned, Names{"C:\\WORK\\SYS\\IN.TXT"});
}

TEST_F(EnumerateSpecTest, EnumeratesEachSpecificationOfAListFile) {
  addFiles({"C:\\WORK\\A.TXT", "C:\\WORK\\B.TXT"});
  // Lines end at CR LF, at a lone LF or at a lone CR, and the byte 0x1A ends the text, so
  // after.txt is not read while (a b) still counts as a line. Empty lines and lines that start
  // with ; ' or : select nothing. The literal is split after \x1a because the a and f of after.txt
  // would otherwise be read as further hex digits.
  test.fileSystem.files["C:\\WORK\\LIST.TXT"] =
      "a.txt\r\n\r\n; comment\r\nb.txt\n'quote\r:colon\r\nnone.txt\r\n@other.txt\r\n(a b)\x1a"
      "after.txt\r\n";
  run.settings.debug = true;
  EXPECT_EQ(enumerate("@LIST.TXT"), Flow::kGoOn);
  EXPECT_EQ(scanned, (Names{"C:\\WORK\\A.TXT", "C:\\WORK\\B.TXT"}));
  // Each line is echoed before it is used, the skipped ones too. An entry is taken as a plain file
  // name: @other.txt opens no further list and (a b) is not split into two entries. An entry that
  // selects nothing gets its own note.
  EXPECT_EQ(output(),
            "DEBUG:  Scanning @LIST.TXT /-S \n"
            "DEBUG: @ line: a.txt\n"
            "DEBUG:  Scanning C:\\WORK\\A.TXT /-S \n"
            "DEBUG: @ line: \n"
            "DEBUG: @ line: ; comment\n"
            "DEBUG: @ line: b.txt\n"
            "DEBUG:  Scanning C:\\WORK\\B.TXT /-S \n"
            "DEBUG: @ line: 'quote\n"
            "DEBUG: @ line: :colon\n"
            "DEBUG: @ line: none.txt\n"
            "DEBUG:  Scanning C:\\WORK\\NONE.TXT /-S \n"
            "NOTE:  Nothing found for C:\\WORK\\NONE.TXT\n"
            "DEBUG: @ line: @other.txt\n"
            "DEBUG:  Scanning C:\\WORK\\@OTHER.TXT /-S \n"
            "NOTE:  Nothing found for C:\\WORK\\@OTHER.TXT\n"
            "DEBUG: @ line: (a b)\n"
            "DEBUG:  Scanning C:\\WORK\\(A B). /-S \n"
            "NOTE:  Nothing found for C:\\WORK\\(A B).\n");
}

// The list is read up to the length it had when it was opened, although it
// grows with every file searched (as when the output is appended to it).
TEST_F(EnumerateSpecTest, ReadsAListFileThatGrowsOnlyToItsFirstLength) {
  addFiles({"C:\\WORK\\A.TXT"});
  std::string& list = test.fileSystem.files["C:\\WORK\\OUT.LST"];
  list = "a.txt\r\na.txt\r\n";
  // Calls enumerateSpec directly because the action has to append to the list while it is being
  // read.
  const Flow flow = enumerateSpec(run.platform.fileSystem, run.pager, run.usage, run.settings,
                                  "@OUT.LST", [&](std::string_view name) {
                                    scanned.emplace_back(name);
                                    list += "a.txt\r\n";
                                    // If the growth were read, each file would bring a new entry
                                    // and the loop would not end. The limit of 100 turns that into
                                    // kStop, which fails the check below.
                                    return scanned.size() < 100 ? Flow::kGoOn : Flow::kStop;
                                  });
  EXPECT_EQ(flow, Flow::kGoOn);
  EXPECT_EQ(scanned, (Names{"C:\\WORK\\A.TXT", "C:\\WORK\\A.TXT"}));
}

// A read error ends the list with its messages; the run goes on.
TEST_F(EnumerateSpecTest, ReadErrorEndsTheListFile) {
  addFiles({"C:\\WORK\\A.TXT", "C:\\WORK\\B.TXT"});
  test.fileSystem.files["C:\\WORK\\LIST.TXT"] = "a.txt\r\nb.txt\r\n";
  // The number 7 is also the length of "a.txt\r\n", the first line of the list.
  test.fileSystem.readFailures["C:\\WORK\\LIST.TXT"] = 7;
  EXPECT_EQ(enumerate("@LIST.TXT"), Flow::kGoOn);
  // The entry read before the failure is still enumerated and b.txt is not. The notice goes to the
  // normal output, the system's reason to standard error.
  EXPECT_EQ(scanned, (Names{"C:\\WORK\\A.TXT"}));
  EXPECT_EQ(output(), "Read error.  Skipping rest of file...\n");
  EXPECT_EQ(test.console.errorOutput, "trawl: C:\\WORK\\LIST.TXT: Input/output error\n");
}

// A line beyond the limit ends the run with one line on standard error.
TEST_F(EnumerateSpecTest, ListLineLongerThanTheLimitEndsTheRun) {
  addFiles({"C:\\WORK\\A.TXT"});
  // The second line is one byte over the limit. A.TXT is scanned all the same, so the entries are
  // acted on as they are read and not after a check of the whole list.
  test.fileSystem.files["C:\\WORK\\LIST.TXT"] =
      "a.txt\r\n" + std::string(DosTextReader::kLineLimit + 1, 'x') + "\r\n";
  try {
    enumerate("@LIST.TXT");
    // FAIL returns from the test, so the checks after the handler run only if RunEnded was thrown.
    FAIL() << "the run went on";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.status, 255);
  }
  EXPECT_EQ(scanned, (Names{"C:\\WORK\\A.TXT"}));
  EXPECT_EQ(test.console.errorOutput,
            "trawl: C:\\WORK\\LIST.TXT: line 2 is longer than 1048576 bytes\n");
}

TEST_F(EnumerateSpecTest, NotesAListFileWithoutEntries) {
  test.fileSystem.files["C:\\WORK\\LIST.TXT"] = "; only\r\n\r\n: comments\r\n";
  enumerate("@LIST.TXT");
  // The note names the list as it was given, not as a full path, and appears only because no line
  // of the list was an entry.
  EXPECT_EQ(output(), "NOTE:  Nothing found for @LIST.TXT\n");
}

TEST_F(EnumerateSpecTest, EndsTheRunOnTheUsageScreenForAMissingListFile) {
  try {
    enumerate("@MISSING.TXT");
    FAIL() << "the run went on";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.status, 255);
  }
  // Only the start is compared, up to the first word of the usage screen; the rest of that screen
  // may change without breaking this test.
  const std::string message = "Could not find @listfile referenced as @MISSING.TXT\nTRAWL ";
  EXPECT_EQ(output().substr(0, message.size()), message);
}

TEST_F(EnumerateSpecTest, EnumeratesEachEntryOfAParenthesisedList) {
  addFiles({"C:\\WORK\\A.TXT", "C:\\WORK\\B.TXT"});
  // The entries are taken in the order written, so B.TXT comes first here although a directory
  // search would give A.TXT first.
  enumerate("(B.TXT A.TXT)");
  EXPECT_EQ(scanned, (Names{"C:\\WORK\\B.TXT", "C:\\WORK\\A.TXT"}));
  EXPECT_EQ(output(), "");
  scanned.clear();
  // The two spaces enclose an empty entry. It selects nothing and gets a note of its own, with no
  // name in it.
  enumerate("(A.TXT  NONE.TXT)");
  EXPECT_EQ(scanned, Names{"C:\\WORK\\A.TXT"});
  EXPECT_EQ(output(),
            "NOTE:  Nothing found for \n"
            "NOTE:  Nothing found for C:\\WORK\\NONE.TXT\n");
  test.console.output.clear();
  // Empty parentheses count as one empty entry, hence one note.
  enumerate("()");
  EXPECT_EQ(output(), "NOTE:  Nothing found for \n");
}

TEST_F(EnumerateSpecTest, StopsEveryLevelAtOnceWhenTheActionSaysStop) {
  run.settings.recurse = true;
  addFiles({"C:\\WORK\\A\\B\\1.TXT", "C:\\WORK\\A\\B\\2.TXT", "C:\\WORK\\A\\Z3.TXT",
            "C:\\WORK\\Z4.TXT"});
  stopAt = "C:\\WORK\\A\\B\\1.TXT";
  // The stop comes two directories down and has to pass through each level: neither the next file
  // in B, nor Z3.TXT in A, nor Z4.TXT in WORK may follow. No note is written either, as a file had
  // been selected.
  EXPECT_EQ(enumerate("*.TXT"), Flow::kStop);
  EXPECT_EQ(scanned, Names{"C:\\WORK\\A\\B\\1.TXT"});
  EXPECT_EQ(output(), "");
}

TEST_F(EnumerateSpecTest, StopsTheWholeListAtTheFirstFile) {
  addFiles({"C:\\WORK\\A.TXT", "C:\\WORK\\B.TXT"});
  test.fileSystem.files["C:\\WORK\\LIST.TXT"] = "a.txt\r\nb.txt\r\n";
  stopAt = "C:\\WORK\\A.TXT";
  EXPECT_EQ(enumerate("@list.txt"), Flow::kStop);
  EXPECT_EQ(scanned, Names{"C:\\WORK\\A.TXT"});
  scanned.clear();
  // A stop ends the parenthesised list just as it ends the list file: B.TXT is not tried, and the
  // caller gets kStop.
  EXPECT_EQ(enumerate("(A.TXT B.TXT)"), Flow::kStop);
  EXPECT_EQ(scanned, Names{"C:\\WORK\\A.TXT"});
}

TEST_F(EnumerateSpecTest, SelectsNothingForAMalformedSpecificationEvenUnderRecursion) {
  run.settings.recurse = true;
  addFiles({"C:\\A.TXT", "C:\\WORK\\B.TXT", "C:\\WORK\\SUB\\C.TXT"});
  // A list entry keeps its fault: C:\ resolved again would be the whole drive.
  test.fileSystem.files["C:\\WORK\\LIST.TXT"] = "a.b.c\r\nc:\\\\x\r\n";
  // The faults are a doubled backslash, a climb above the root from C:\WORK, characters that DOS
  // names do not allow, and a second dot. With recursion on, a faulty specification taken for a
  // valid one could select files throughout the drive.
  for (const char* spec : {"c:\\\\x", "..\\..\\..", "a+b.txt", "@LIST.TXT", "(a|b)"}) {
    enumerate(spec);
  }
  EXPECT_EQ(scanned, Names{});
  // The first three notes belong to the first three specifications, the next two to the entries of
  // the list file, the last to (a|b). The name shown is what was resolved before the fault, which
  // may be the bare root or nothing.
  EXPECT_EQ(output(),
            "NOTE:  Nothing found for C:\\\n"
            "NOTE:  Nothing found for C:\\\n"
            "NOTE:  Nothing found for \n"
            "NOTE:  Nothing found for C:\\WORK\\A.B.C\n"
            "NOTE:  Nothing found for C:\\\n"
            "NOTE:  Nothing found for \n");
}

TEST(EnumerateSpecOnTheHost, EndsLinkCyclesButFollowsOtherLinks) {
  TempTree tree;
  tree.file("a/x.txt");
  tree.link("a/loop", ".");
  tree.file("a/sub/y.txt");
  tree.link("a/sub/up", "..");
  tree.file("b/z.txt");
  tree.link("a/other", "../b");
  DriveMap drives;
  // The array is indexed by drive letter, with A at 0, so the tree becomes drive C.
  drives.hostDirectory['C' - 'A'] = tree.root();
  PosixFileSystem fileSystem(drives, tree.root());
  TestPlatform test;
  // Only the file system is the host's; process, console, keyboard and clock stay test doubles.
  Platform platform{test.process, fileSystem, test.console, test.keyboard, test.clock};
  TestRun run(platform);
  run.settings.recurse = true;
  Names scanned;
  enumerateSpec(run.platform.fileSystem, run.pager, run.usage, run.settings, "C:\\A\\*.TXT",
                [&](std::string_view name) {
                  scanned.emplace_back(name);
                  return Flow::kGoOn;
                });
  // loop leads back to a itself, and up leads from sub back to a; both point at a directory
  // already being searched, so neither is entered again. other leads to b, outside that chain, and
  // is followed, with its file named by way of the link.
  EXPECT_EQ(scanned, (Names{"C:\\A\\OTHER\\Z.TXT", "C:\\A\\SUB\\Y.TXT", "C:\\A\\X.TXT"}));
}

TEST(EnumerateSpecOnTheHost, HandsOverEntriesThatAreNoRegularFilesOnlyWhenAsked) {
  TempTree tree;
  tree.fifo("fifo.txt");
  tree.link("dangling.txt", "nowhere");
  tree.file("plain.txt");
  DriveMap drives;
  drives.hostDirectory['C' - 'A'] = tree.root();
  PosixFileSystem fileSystem(drives, tree.root());
  TestPlatform test;
  Platform platform{test.process, fileSystem, test.console, test.keyboard, test.clock};
  TestRun run(platform);
  run.settings.attrExclude = kReadOnly | kHidden | kSystem;
  Names scanned;
  const FileAction record = [&](std::string_view name) {
    scanned.emplace_back(name);
    return Flow::kGoOn;
  };
  enumerateSpec(run.platform.fileSystem, run.pager, run.usage, run.settings, "*.txt", record);
  EXPECT_EQ(scanned, Names{"C:\\PLAIN.TXT"});
  scanned.clear();
  // Without an exclude mask the FIFO and the dangling link are handed over too; with the mask
  // above, only the regular file was.
  run.settings.attrExclude = 0;
  enumerateSpec(run.platform.fileSystem, run.pager, run.usage, run.settings, "*.txt", record);
  EXPECT_EQ(scanned, (Names{"C:\\DANGLING.TXT", "C:\\FIFO.TXT", "C:\\PLAIN.TXT"}));
  // A name that is handed over need not open. An ordinary blocking open of a FIFO without a writer
  // would hang here, so openForReading has to come back with a null result instead.
  EXPECT_EQ(fileSystem.openForReading("C:\\FIFO.TXT"), nullptr);
}

// A run of the enumeration on the host's file system, rooted at a tree.
struct HostRun {
  // current is a directory inside the tree, given relative to its root; when it is empty, the root
  // itself is the current directory.
  explicit HostRun(const TempTree& tree, const std::string& current = "")
      : fileSystem(drivesOf(tree.root()), current.empty() ? tree.root() : tree.path(current)),
        platform{test.process, fileSystem, test.console, test.keyboard, test.clock},
        run(platform) {
    run.settings.useColor = false;
  }
  // Static because the constructor calls it to build fileSystem, the first member, before any
  // other member exists.
  static DriveMap drivesOf(const std::string& root) {
    DriveMap drives;
    drives.hostDirectory['C' - 'A'] = root;
    return drives;
  }
  // The names handed to the action, each checked to open.
  Names enumerate(std::string_view spec) {
    Names scanned;
    enumerateSpec(fileSystem, run.pager, run.usage, run.settings, spec, [&](std::string_view name) {
      scanned.emplace_back(name);
      // A name that does not open gets a suffix, so the comparison with the expected names fails
      // and shows which one it was.
      if (fileSystem.openForReading(name) == nullptr) {
        scanned.back() += " (cannot open)";
      }
      return Flow::kGoOn;
    });
    return scanned;
  }
  // The order of these members matters: platform is built from fileSystem and test, and run from
  // platform.
  PosixFileSystem fileSystem;
  TestPlatform test;
  Platform platform;
  TestRun run;
};

TEST(EnumerateSpecOnTheHost, FindsAFileBelowATreeDeeperThanTheLongestHostPath) {
  TempTree tree;
  // With a separator each, 22 directories of 200 characters make 22 * 201 = 4422 characters, more
  // than the 4096 of PATH_MAX on Linux, so the file cannot be opened by its full host path in one
  // call.
  tree.deepChain(std::string(200, 'd'), 22, "hit.txt", "needle");
  HostRun host(tree);
  host.run.settings.recurse = true;
  std::string expected = "C:";
  // In the DOS view each directory name is cut to eight characters.
  for (int level = 0; level < 22; ++level) expected += "\\DDDDDDDD";
  EXPECT_EQ(host.enumerate("*.TXT"), Names{expected + "\\HIT.TXT"});
}

TEST(EnumerateSpecOnTheHost, ScansEveryEntryOfAListOfLongHostPathsOnce) {
  TempTree tree;
  const Names hostNames = {"t/test-0000-standard-git-push.sh",
                           "t/test-0001-standard-git-push.sh",
                           "t/test-0002-pre-receive-declined.sh",
                           "t/.hidden.dir/a.b.c",
                           "t/Mixed-Case-Name.txt",
                           "js/jquery.min.js"};
  std::string list;
  for (const std::string& name : hostNames) {
    tree.file(name, "x");
    list += name + "\r\n";
  }
  tree.file("list.lst", list);
  HostRun host(tree);
  // The first three names share their first eight characters: the first is cut to TEST-000, the
  // other two get ~1 and ~2. Names with extra dots lose them and get a number as well, as a.b.c
  // becomes AB~1.C. The list gives host paths, and each file comes back once, in the order of the
  // list.
  EXPECT_EQ(host.enumerate("@list.lst"),
            (Names{"C:\\T\\TEST-000.SH", "C:\\T\\TEST-0~1.SH", "C:\\T\\TEST-0~2.SH",
                   "C:\\T\\HIDDEN~1.DIR\\AB~1.C", "C:\\T\\MIXED-CA.TXT", "C:\\JS\\JQUERY~1.JS"}));
  EXPECT_EQ(host.test.console.output, "");

  // The same list with long names shown: the names come back in the case and length of the host,
  // with only the slashes turned into backslashes.
  HostRun longNames(tree);
  longNames.run.settings.longNames = true;
  longNames.fileSystem.showLongNames(true);
  Names expected;
  for (std::string name : hostNames) {
    std::replace(name.begin(), name.end(), '/', '\\');
    expected.push_back("C:\\" + name);
  }
  EXPECT_EQ(longNames.enumerate("@list.lst"), expected);
}

TEST(EnumerateSpecOnTheHost, FindsEveryFileOfATreeUnderBothViews) {
  TempTree tree;
  const Names hostNames = {"src/app.spec.ts", "src/app.ts",    "src/jquery.min.js", "src/README",
                           "src/readme",      "src/.eslintrc", "src/Sub Dir/x.js",  ".config/y"};
  for (const std::string& name : hostNames) tree.file(name, "x");
  HostRun dos(tree);
  dos.run.settings.recurse = true;
  const Names dosNames = dos.enumerate("*.*");
  HostRun longNames(tree);
  longNames.run.settings.recurse = true;
  longNames.fileSystem.showLongNames(true);
  const Names hostPaths = longNames.enumerate("*.*");
  // The order is that of the host names by byte value, capitals before small letters, and not that
  // of the DOS names: APPSPE~1.TS comes after SUB DIR. README and readme would share one DOS name,
  // so the second becomes README~1.
  EXPECT_EQ(dosNames, (Names{"C:\\CONFIG~1\\Y", "C:\\SRC\\ESLINT~1", "C:\\SRC\\README",
                             "C:\\SRC\\SUB DIR\\X.JS", "C:\\SRC\\APPSPE~1.TS", "C:\\SRC\\APP.TS",
                             "C:\\SRC\\JQUERY~1.JS", "C:\\SRC\\README~1"}));
  // The same eight files in the same order as in the DOS view, so no file is lost or doubled in
  // either.
  EXPECT_EQ(hostPaths, (Names{"C:\\.config\\y", "C:\\src\\.eslintrc", "C:\\src\\README",
                              "C:\\src\\Sub Dir\\x.js", "C:\\src\\app.spec.ts", "C:\\src\\app.ts",
                              "C:\\src\\jquery.min.js", "C:\\src\\readme"}));
  // Long-name patterns under recursion, and a DOS name given as a pattern.
  EXPECT_EQ(longNames.enumerate("*.js"),
            (Names{"C:\\src\\Sub Dir\\x.js", "C:\\src\\jquery.min.js"}));
  // SRC finds src, so case does not count in the directory part here, and a long-name pattern may
  // hold more than one dot.
  EXPECT_EQ(longNames.enumerate("SRC\\*.spec.*"), Names{"C:\\src\\app.spec.ts"});
  EXPECT_EQ(longNames.enumerate("src\\APPSPE~1.TS"), Names{"C:\\src\\app.spec.ts"});
}

}  // namespace
}  // namespace trawl
