#include "platform/dos_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace trawl {
namespace {

TEST(NaturalForm, CutsNamesAsResolutionCutsThem) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"readme", "README"},
      {"a.txt", "A.TXT"},
      {"longfilename.text", "LONGFILE.TEX"},
      {"abc.", "ABC"},
      {"a b.txt", "A B.TXT"},
      {"x~1", "X~1"},
      {"caf\x82.txt", "CAF\x90.TXT"},
  };
  for (const auto& [host, dos] : cases) EXPECT_EQ(naturalForm(host), dos) << host;
}

TEST(NaturalForm, NoneWhereADosNameCannotBeMadeSo) {
  for (const char* host :
       {".profile",  "..x",       ".",       "a.b.c", "a..b", "jquery.min.js", "x.tar.gz", "a .txt",
        "abcdefg x", "a.tx ",     "x+y",     "a,b",   "a;b",  "a=b",           "a[1]",     "a|b",
        "say\"hi",   "tab\there", "del\x7f", "q?",    "star*"}) {
    EXPECT_EQ(naturalForm(host), std::nullopt) << host;
  }
}

struct NamingCase {
  std::vector<std::string> hostNames;  // in bytewise order
  std::vector<std::string> dosNames;
};

TEST(DosNamesOf, PlacesNaturalFormsThenHandsOutAliases) {
  const std::vector<NamingCase> cases = {
      // The form goes to the host name that is the form itself.
      {{"README", "readme"}, {"README", "README~1"}},
      {{"Readme", "readme"}, {"README", "README~1"}},
      {{"Readme", "rEADME", "readme"}, {"README", "README~1", "README~2"}},
      // None is the form itself: the bytewise smallest host name gets it.
      {{"longfilename.text", "longfilexyz.tex"}, {"LONGFILE.TEX", "LONGFI~1.TEX"}},
      {{"longfilexyz.tex", "longfilename.text", "longfile.tex"},
       {"LONGFI~1.TEX", "LONGFI~2.TEX", "LONGFILE.TEX"}},
      // Aliases of names without a natural form.
      {{"a.b.c"}, {"AB~1.C"}},
      // A name with more than one dot: the extension follows the last dot.
      {{"jquery.js", "jquery.min.js"}, {"JQUERY.JS", "JQUERY~1.JS"}},
      {{"app.spec.ts", "app.ts"}, {"APPSPE~1.TS", "APP.TS"}},
      {{".profile"}, {"PROFIL~1"}},
      {{"..."}, {"_~1"}},
      {{".hidden.conf"}, {"HIDDEN~1.CON"}},
      {{"a .txt"}, {"A~1.TXT"}},
      {{"x+y.t x t"}, {"XY~1.TXT"}},
      {{"name.t x"}, {"NAME.T X"}},
      {{"trailing. "}, {"TRAILI~1"}},
      // An alias never takes a name that a natural form holds.
      {{".profile", "profil~1"}, {"PROFIL~2", "PROFIL~1"}},
      {{".a", ".b", "a"}, {"A~1", "B~1", "A"}},
  };
  for (const NamingCase& c : cases) {
    EXPECT_EQ(dosNamesOf(c.hostNames), c.dosNames) << c.hostNames.front();
  }
}

TEST(DosNamesOf, ShortensTheBasisAsTheNumberGrows) {
  std::vector<std::string> hostNames;
  for (int i = 1; i <= 12; ++i) hostNames.push_back(".verylongname" + std::to_string(i) + ".txt");
  std::sort(hostNames.begin(), hostNames.end());
  const std::vector<std::string> names = dosNamesOf(hostNames);
  const std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  EXPECT_TRUE(unique.count("VERYLO~1.TXT"));
  EXPECT_TRUE(unique.count("VERYLO~9.TXT"));
  EXPECT_TRUE(unique.count("VERYL~10.TXT"));
  EXPECT_TRUE(unique.count("VERYL~12.TXT"));
}

TEST(DosNamesOf, KeepsNamesUniqueWhenShortenedBasesMeet) {
  // ABCDEF~10 and ABCDEX~10 both shorten to ABCDE~10.
  std::vector<std::string> hostNames;
  for (int i = 0; i < 150; ++i) {
    hostNames.push_back(".abcdef" + std::to_string(i));
    hostNames.push_back(".abcdex" + std::to_string(i));
  }
  std::sort(hostNames.begin(), hostNames.end());
  const std::vector<std::string> names = dosNamesOf(hostNames);
  const std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  for (const std::string& name : names) EXPECT_LE(name.size(), 8u) << name;
}

}  // namespace
}  // namespace trawl
