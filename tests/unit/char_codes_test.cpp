/*
 * Checks the expansion of typed character codes, including malformed ones and the words that stand
 * for an empty string.
 */
#include "search/char_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trawl {
namespace {

struct CodeCase {
  std::string typed;
  std::string expanded;
};

TEST(ExpandCharCodes, TurnsTypedCodesIntoCharacters) {
  using namespace std::string_literals;
  // &H takes hex digits in pairs, so &H414 is A and a plain 4, and one space after the code is
  // dropped. A backslash takes three decimal digits up to 255; \256 stays as typed. The s suffix
  // keeps the length of a string holding a zero byte.
  const std::vector<CodeCase> cases = {
      {"&H41", "A"},          {"&h4142", "AB"},
      {"&H41&H42", "AB"},     {"&H41 42", "A42"},
      {"&H41  42", "A 42"},   {"&H414", "A4"},
      {"&H4G", "4G"},         {"&HZZ", "ZZ"},
      {"abc&H", "abc"},       {"&H 41", "41"},
      {"&H4a&h6B", "Jk"},     {"\\065", "A"},
      {"x\\0655", "xA5"},     {"\\65", "\\65"},
      {"\\\\", "\\\\"},       {"&H41\\0664243", "ABBC"},
      {"\\000", "\0"s},       {"&H00", "\0"s},
      {"\\255", "\xFF"},      {"\\256", "\\256"},
      {"a\\999b", "a\\999b"}, {"null", ""},
      {"None", ""},           {"(NULL)", ""},
      {"(none)", ""},         {"&H4E&H55&H4C&H4C", ""},
      {"NULL^NONE", ""},      {"NULL ", "NULL "},
      {"NULLS", "NULLS"},     {"^", "^"},
      {"R&D", "R&D"},         {"", ""},
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(expandCharCodes(c.typed), c.expanded) << "typed: " << c.typed;
  }
}

}  // namespace
}  // namespace trawl
