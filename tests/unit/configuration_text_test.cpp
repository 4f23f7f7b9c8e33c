/*
 * Checks the text handling behind the program's configuration: plain replacement, environment
 * references, switches and file names for the init file, and the character table of a filter file.
 * The two line parsers keep state between calls, such as the section they are in, so lines must be
 * added in file order and the result read afterwards. The other functions work on one string at a
 * time.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli/environment_expansion.h"
#include "cli/init_file.h"
#include "scan/filter_file.h"
#include "scan/replacst.h"

namespace trawl {
namespace {

// The parsers take a file's lines one at a time; these feed them a list.
std::string collectInitSwitches(const std::vector<std::string>& lines) {
  InitSwitchCollector collector;
  for (const std::string& line : lines) collector.add(line);
  return collector.switches();
}

// Stops at the line the parser refuses, as a caller must, so the result still holds the error
// lines for exactly that line.
FilterLines parseFilterLines(const std::vector<std::string>& lines) {
  FilterLineParser parser;
  for (const std::string& line : lines) {
    if (!parser.add(line)) break;
  }
  return parser.result();
}

TEST(Replacst, ReplacesEveryOccurrenceWithoutSearchingTheInsertedText) {
  std::string target = "/P/P";
  REPLACST(target, "/P", "/-P");
  EXPECT_EQ(target, "/-P/-P");

  // The replacement contains the search text, so the scan has to resume behind what it inserted:
  // three letters become six, where rescanning would never end.
  target = "aaa";
  REPLACST(target, "a", "aa");
  EXPECT_EQ(target, "aaaaaa");

  target = "abab";
  REPLACST(target, "", "x");
  EXPECT_EQ(target, "abab");

  target = "xx";
  REPLACST(target, "x", "x");
  EXPECT_EQ(target, "xx");

  target = "none here";
  REPLACST(target, "Q", "z");
  EXPECT_EQ(target, "none here");
  target = "Case";
  REPLACST(target, "case", "z");
  EXPECT_EQ(target, "Case");
}

struct ExpandCase {
  std::string text;
  std::string expanded;
};

TEST(EnvironmentExpansion, ReplacesReferencesToSetVariables) {
  const std::map<std::string, std::string> environment = {
      {"PATH", "C:\\DOS"},         {"A", "%B%"},   {"B", "bee"},  {"SELF", "x%SELF%"},
      {"TWICE", "%TWICE%%TWICE%"}, {"PCT", "50%"}, {"EMPTY", ""},
  };
  // An unset name and one set to nothing both give an empty string, which is why %EMPTY% stays in
  // the text just like %NOSUCH%. The map holds upper-case keys and is searched exactly, so %path%
  // is found only because the name is upper-cased before the lookup.
  const EnvironmentLookup lookup = [&](std::string_view name) {
    const auto found = environment.find(std::string(name));
    return found == environment.end() ? std::string() : found->second;
  };
  // Replaced text is scanned again together with what follows it: %A% becomes %B% and then bee,
  // and the percent sign that ends the value of PCT joins PATH% to form a new reference. The
  // closing sign of an unknown name can likewise open the next one, as in %NOSUCH%PATH%.
  const std::vector<ExpandCase> cases = {
      {"%PATH%", "C:\\DOS"},
      {"%path% and %Path%", "C:\\DOS and C:\\DOS"},
      {"%NOSUCH% %% 50% %A B%", "%NOSUCH% %% 50% %A B%"},
      {"%EMPTY%", "%EMPTY%"},
      {"%A%", "bee"},
      {"x%PCT%PATH%", "x50C:\\DOS"},
      {"%NOSUCH%PATH%", "%NOSUCHC:\\DOS"},
      {"%a.b%", "%a.b%"},
  };
  for (const ExpandCase& c : cases) {
    EXPECT_EQ(expandEnvironmentReferences(c.text, lookup), c.expanded) << c.text;
  }
  // A value that refers to itself stops after 100 replacements.
  EXPECT_EQ(expandEnvironmentReferences("%SELF%", lookup), std::string(100, 'x') + "%SELF%");
  // One that doubles stops before the text would pass 32767 characters.
  const std::string doubled = expandEnvironmentReferences("%TWICE%", lookup);
  // Replacing one reference at a time would add 7 characters a step, about 700 after 100 steps.
  // The lower bound therefore needs all copies replaced in each step: 7 * 2^12 is 28672, and one
  // more doubling would pass the limit.
  EXPECT_LE(doubled.size(), 32767u);
  EXPECT_GT(doubled.size(), 16000u);
}

TEST(InitFile, CollectsTheSwitchLinesOfItsSection) {
  const std::vector<std::string> lines = {
      "  /N  ; number the lines",
      "/C ; one blank keeps the comment",
      "; a comment",
      "' another",
      ": and another",
      "search words are passed over",
      "[OTHER]",
      "/V",
      "[trawl]",
      "/LINES 1-100 /* first lines only  ",
      "[TRAWL] ; not the section",
      "/S",
      "[TRAWL]",
      "   /I   ",
  };
  EXPECT_EQ(collectInitSwitches(lines), "/N /C ; one blank keeps the comment /LINES 1-100 /I ");
}

TEST(InitFile, ChoosesTheLastFileNamed) {
  struct ChoiceCase {
    std::string search;
    bool none;
    std::optional<std::string> name;
  };
  // The last usable switch decides, even in the middle of a word as in C:\WORK/ISUB.TXT. With none
  // false and no name, the search text made no choice; MYINI without a dot and =X.INI are passed
  // over this way. NUL: as the last choice sets none and discards the earlier A.INI.
  const std::vector<ChoiceCase> cases = {
      {" /N X *.TXT ", false, std::nullopt},
      {" /IMY.INI X Y ", false, "MY.INI"},
      {" /I..\\CFG\\X.INI X Y ", false, "..\\CFG\\X.INI"},
      {" /I=X.INI X Y ", false, std::nullopt},
      {" /IC:\\CFG\\MYINI X Y ", false, std::nullopt},
      {" /INULL /IA.INI X Y ", false, "A.INI"},
      {" /IA.INI /INUL: X Y ", true, std::nullopt},
      {" /IN /INULLX X Y ", false, std::nullopt},
      {" X C:\\WORK/ISUB.TXT ", false, "SUB.TXT"},
  };
  for (const ChoiceCase& c : cases) {
    const InitFileChoice choice = chooseInitFile(c.search);
    EXPECT_EQ(choice.none, c.none) << c.search;
    EXPECT_EQ(choice.name, c.name) << c.search;
  }
}

TEST(InitFile, TurnsCommasOutsideQuotesIntoEquals) {
  EXPECT_EQ(applyCommaRule("/ATTR,ALL \"a,b\""), "/ATTR=ALL \"a,b\"");
  EXPECT_EQ(applyCommaRule("\"x\",y"), "\"x\"=y");
}

TEST(FilterLines, FillsTheTableFromLookupLines) {
  const FilterLines tabs = parseFilterLines({"\\009 = \\032"});
  ASSERT_TRUE(tabs.errorLines.empty());
  EXPECT_EQ(tabs.lookups, 1);
  EXPECT_EQ(tabs.table['\t'], ' ');
  EXPECT_EQ(tabs.table['A'], 'A');

  // The count is of lookup lines, not of characters changed: x is assigned twice, giving 3 in all,
  // and the later z stands. &H41 is hexadecimal for 65, the letter A.
  const FilterLines sections =
      parseFilterLines({"[OTHER]", "A = B", "[trawl]", "&H41 = &H61 /* upper A to lower a", "; c",
                        "/ c", "x = y  ; comment", "x = z"});
  ASSERT_TRUE(sections.errorLines.empty());
  EXPECT_EQ(sections.lookups, 3);
  EXPECT_EQ(sections.table['A'], 'a');
  EXPECT_EQ(sections.table['x'], 'z');
}

TEST(FilterLines, StopsAtTheFirstBadLine) {
  EXPECT_EQ(
      parseFilterLines({"a = b", "a = bc", "c = d"}).errorLines,
      (std::vector<std::string>{
          "ERROR in a", "Both character lookup characters must be one character in length only."}));
  EXPECT_EQ(parseFilterLines({"abc  ; no assignment"}).errorLines,
            (std::vector<std::string>{
                "ERROR in abc",
                "Missing assignment statement in character lookup table:  inchar = outstr"}));
  // NULL reads as an empty text, which is not one character long, so the message has nothing to
  // name.
  EXPECT_EQ(parseFilterLines({"NULL = x"}).errorLines[0], "ERROR in ");
}

}  // namespace
}  // namespace trawl
