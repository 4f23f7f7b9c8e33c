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
  std::vector<std::string> current(26, "\\");
  current[2] = "\\WORK\\SUB";
  current[3] = "\\TOOLS";
  const std::vector<PathCase> cases = {
      {"C:\\WORK\\A.TXT", 2, {"WORK"}, "A.TXT"},
      {"a.txt", 2, {"WORK", "SUB"}, "A.TXT"},
      {"..\\a.txt", 2, {"WORK"}, "A.TXT"},
      {"d:x.ini", 3, {"TOOLS"}, "X.INI"},
      {"d:\\x.ini", 3, {}, "X.INI"},
      {"/home/u/x.ini", 2, {"HOME", "U"}, "X.INI"},
      {"c:/verylongdirectory/./file", 2, {"VERYLONG"}, "FILE"},
      {"c:\\a.b.c\\x", 2, {"A.B.C"}, "X"},
      {"c:\\work\\", 2, {"WORK"}, ""},
      {"c:\\\\work\\x", 2, {"WORK"}, "X"},
      {"c:\\work\\..", 2, {"WORK"}, ".."},
      {"q:x", 16, {}, "X"},
      {"1:x", 16, {}, "X"},
      {std::string("c:\\a\0\\b", 7), 2, {}, "A"},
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
  EXPECT_EQ(cutTo83("a.bcde.f"), "A.BCD");
}

}  // namespace
}  // namespace trawl
