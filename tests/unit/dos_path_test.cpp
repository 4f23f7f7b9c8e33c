/*
 * Checks how a DOS path is split into a drive number, a list of directories and a final part, and
 * how a name is cut to eight characters plus three. Relative paths are completed from the current
 * directory of their drive.
 */
#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trawl {
namespace {

struct PathCase {
  std::string name;
  int drive;
  std::vector<std::string> directories;
  std::string last;
};

TEST(ParseDosPath, ReadsNamesHandedToTheFileServices) {
  // One current directory per letter, with A at index 0; the calls below pass 2, making C the
  // default drive.
  std::vector<std::string> current(26, "\\");
  current[2] = "\\WORK\\SUB";
  current[3] = "\\TOOLS";
  // The final part is never resolved, so a closing .. stays as it is. 1:x gives drive 16 like q:x,
  // as the low five bits of both characters are 17. An embedded zero byte ends the name.
  const std::vector<PathCase> cases = {
      {"C:\\WORK\\A.TXT", 2, {"WORK"}, "A.TXT"},
      {"a.txt", 2, {"WORK", "SUB"}, "a.txt"},
      {"..\\a.txt", 2, {"WORK"}, "a.txt"},
      {"d:x.ini", 3, {"TOOLS"}, "x.ini"},
      {"d:\\x.ini", 3, {}, "x.ini"},
      {"/home/u/x.ini", 2, {"home", "u"}, "x.ini"},
      {"c:/verylongdirectory/./file", 2, {"verylongdirectory"}, "file"},
      {"c:\\a.b.c\\x", 2, {"a.b.c"}, "x"},
      {"c:\\work\\", 2, {"work"}, ""},
      {"c:\\\\work\\x", 2, {"work"}, "x"},
      {"c:\\work\\..", 2, {"work"}, ".."},
      {"q:x", 16, {}, "x"},
      {"1:x", 16, {}, "x"},
      {std::string("c:\\a\0\\b", 7), 2, {}, "a"},
  };
  for (const PathCase& c : cases) {
    const std::optional<DosPath> path = parseDosPath(c.name, 2, current);
    ASSERT_TRUE(path) << c.name;
    EXPECT_EQ(path->drive, c.drive) << c.name;
    EXPECT_EQ(path->directories, c.directories) << c.name;
    EXPECT_EQ(path->last, c.last) << c.name;
  }
}

TEST(ParseDosPath, RefusesAPathAboveTheRootAndADriveThatIsNoLetter) {
  const std::vector<std::string> current(26, "\\");
  EXPECT_FALSE(parseDosPath("c:\\..\\x", 2, current));
  EXPECT_FALSE(parseDosPath("..\\x", 2, current));
  EXPECT_FALSE(parseDosPath("@:x", 2, current));
  EXPECT_FALSE(parseDosPath("_:x", 2, current));
}

TEST(CutTo83, CutsAsResolutionCutsAFinalPart) {
  EXPECT_EQ(cutTo83("longfilename.text"), "LONGFILE.TEX");
  EXPECT_EQ(cutTo83("readme."), "README");
  EXPECT_EQ(cutTo83("verylongname"), "VERYLONG");
  // The extension starts at the first dot and a second dot ends it.
  EXPECT_EQ(cutTo83("a.bcde.f"), "A.BCD");
}

// Case and a closing dot do not count as changes, although the cut itself upper-cases and drops
// the dot.
TEST(IsName83, TellsWhetherTheCutWouldChangeAName) {
  for (const char* name : {"readme", "README.TXT", "a.b", "12345678.123", "x.", "TEST-0~1.SH"}) {
    EXPECT_TRUE(isName83(name)) << name;
  }
  for (const char* name : {"123456789", "a.text", ".bashrc", "a.b.c", "jquery.min.js",
                           "test-0002-pre-receive-declined.sh"}) {
    EXPECT_FALSE(isName83(name)) << name;
  }
}

}  // namespace
}  // namespace trawl
