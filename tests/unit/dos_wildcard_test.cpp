/*
 * Checks matching of file names against DOS wildcards and the attribute mask of a directory
 * search. Pattern and name are each turned into a form first, and only forms are compared, so case
 * and over-long parts are settled before matching.
 */
#include "platform/dos_wildcard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace trawl {
namespace {

struct MatchCase {
  const char* pattern;
  std::vector<std::string> matching;
  std::vector<std::string> notMatching;
};

TEST(DosWildcard, MatchesAsTheDirectorySearchDoes) {
  // The part after the dot is matched on its own: a bare * leaves it empty and so refuses A.TXT,
  // while *.* also accepts README, whose extension is missing.
  const std::vector<MatchCase> cases = {
      {"*.*", {"README", "A.TXT", "LONGFILE.TEX", ".", ".."}, {}},
      {"*", {"README", "X"}, {"A.TXT"}},
      {"*.", {"README"}, {"A.TXT"}},
      {"README.", {"README"}, {"README.TXT", "README1"}},
      {"readme", {"README"}, {"README.TXT"}},
      // '?' also matches a missing character at the end of a part.
      {"FILE?.TXT", {"FILE.TXT", "FILE1.TXT"}, {"FILE12.TXT", "FILE1.TX"}},
      {"*.T?", {"A.T", "A.TX"}, {"A.TXT", "A"}},
      // Characters after a '*' in its part are ignored.
      {"A*B.C", {"A.C", "AXYZ.C", "AB.C"}, {"B.C", "A.CC"}},
      {"*.C*", {"A.C", "A.CPP"}, {"A.H"}},
      // Typed long names are cut like the names they are matched against.
      {"longfilename.text", {"LONGFILE.TEX"}, {"LONGFILE.TXT"}},
      // A pattern with an empty name part matches nothing.
      {".TXT", {}, {"A.TXT", "."}},
      {".", {"."}, {"..", "A"}},
      {"..", {".."}, {"."}},
      {"A B.TXT", {"A B.TXT"}, {"AB.TXT"}},
  };
  for (const MatchCase& c : cases) {
    const NameForm pattern = patternForm(c.pattern);
    for (const std::string& name : c.matching) {
      EXPECT_TRUE(formMatches(pattern, nameForm(name))) << c.pattern << " " << name;
    }
    for (const std::string& name : c.notMatching) {
      EXPECT_FALSE(formMatches(pattern, nameForm(name))) << c.pattern << " " << name;
    }
  }
}

// A form without wildcards can be turned back into a name. It comes out cut and upper-cased, and
// the closing dot of README. is gone.
TEST(DosWildcard, GivesTheNameOfAPatternWithoutWildcards) {
  EXPECT_FALSE(hasWildcard(patternForm("README.")));
  EXPECT_EQ(nameOfForm(patternForm("README.")), "README");
  EXPECT_EQ(nameOfForm(patternForm("longfilename.text")), "LONGFILE.TEX");
  EXPECT_EQ(nameOfForm(patternForm("A B.T")), "A B.T");
  EXPECT_EQ(nameOfForm(patternForm("..")), "..");
  EXPECT_TRUE(hasWildcard(patternForm("*")));
  EXPECT_TRUE(hasWildcard(patternForm("A.?")));
}

TEST(DosWildcard, MaskAdmitsOrdinaryEntriesAlwaysAndOthersByTheirBits) {
  struct MaskCase {
    int mask;
    int attribute;
    bool admitted;
  };
  // Hidden, system and directory bits on an entry must all be present in the mask; archive and
  // read-only never keep an entry out. 0x27 lacks the directory bit 0x10, so it refuses a
  // directory, and 0x37 has it. A mask of only kDirectory still admits plain files, but refuses a
  // hidden directory.
  const std::vector<MaskCase> cases = {
      {0, kArchive, true},
      {0, kArchive | kReadOnly, true},
      {0, kArchive | kHidden, false},
      {0x27, kArchive | kHidden, true},
      {0x27, kArchive | kSystem, true},
      {0x27, kDirectory, false},
      {0x37, kDirectory | kHidden, true},
      {kDirectory, kDirectory, true},
      {kDirectory, kDirectory | kHidden, false},
      {kDirectory, kArchive, true},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(maskAdmits(c.mask, c.attribute), c.admitted) << c.mask << " " << c.attribute;
  }
}

}  // namespace
}  // namespace trawl
