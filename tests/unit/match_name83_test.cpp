#include "files/match_name83.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trawl {
namespace {

struct MatchCase {
  const char* pattern;
  std::vector<std::string> matching;
  std::vector<std::string> notMatching;
};

TEST(MatchName83, MatchesAsTheRecursiveSearchDoes) {
  const std::vector<MatchCase> cases = {
      {"*.*", {"README", "A.TXT", "LONGFILE.TEX"}, {}},
      // '?' needs a character that is there.
      {"FILE?.TXT", {"FILE1.TXT", "FILEX.TXT"}, {"FILE.TXT", "FILE12.TXT"}},
      {"A.?", {"A.C"}, {"A", "A.CC"}},
      {"*", {"README", "X"}, {"A.TXT"}},
      {"README.", {"README"}, {"README.TXT", "READMEX"}},
      // A pattern that begins with a dot matches any name part.
      {".TXT", {"A.TXT", "LONGFILE.TXT"}, {"A.DOC", "TXT"}},
      {"*.C", {"A.C", "MAIN.C"}, {"A.CPP", "A"}},
      {"A*B.C", {"A.C", "AXYZ.C"}, {"B.C"}},
      {"*.C*", {"A.C", "A.CPP"}, {"A.H", "A"}},
      // Only a to z are upper-cased.
      {"a.txt", {"A.TXT"}, {}},
      {"\x84.txt", {"\x84.TXT"}, {"\x8e.TXT"}},
      // Past a full name part the text goes on after its next dot.
      {"LONGFILENAME.TXT", {"LONGFILE.TXT"}, {"LONGFILE"}},
      {"LONGFILENAME", {"LONGFILE"}, {"LONGFILE.TXT"}},
      {"A.TEXT", {"A.TEX"}, {"A.TE"}},
  };
  for (const MatchCase& c : cases) {
    for (const std::string& name : c.matching) {
      EXPECT_TRUE(matchName83(c.pattern, name)) << c.pattern << " " << name;
    }
    for (const std::string& name : c.notMatching) {
      EXPECT_FALSE(matchName83(c.pattern, name)) << c.pattern << " " << name;
    }
  }
}

}  // namespace
}  // namespace trawl
