#include "search/needle_searcher.h"

#include <gtest/gtest.h>

#include <string>

#include "core/upper_case.h"
#include "pseudo_random.h"
#include "vector_levels.h"

namespace trawl {
namespace {

// The plain search the fast one must agree with.
size_t referenceFind(std::string_view haystack, std::string_view needle, size_t from, bool fold) {
  const std::string folded = fold ? upperCase(haystack) : std::string(haystack);
  return std::string_view(folded).find(needle, from);
}

// Every case runs through each instruction-set level of this machine.
class NeedleSearcherAtLevel : public testing::TestWithParam<VectorLevel> {};

INSTANTIATE_TEST_SUITE_P(Levels, NeedleSearcherAtLevel, testing::ValuesIn(levelsOfThisMachine()),
                         levelName);

// Haystacks of every length around the vector widths, from a small
// alphabet so that partial matches abound, searched from every offset.
TEST_P(NeedleSearcherAtLevel, AgreesWithPlainSearch) {
  const std::string alphabet = "abAB\x81\x9A\xA6Z \n";
  const std::vector<std::string> needles = {"a",
                                            "ab",
                                            "aab",
                                            "ZZ",
                                            "\x9A"
                                            "B",
                                            "BA ",
                                            "A\x9A",
                                            "abab",
                                            "Z \n",
                                            std::string(40, 'a')};
  Lcg random{7};
  for (const bool fold : {false, true}) {
    for (std::string needle : needles) {
      if (fold) needle = upperCase(needle);
      const NeedleSearcher searcher(needle, fold, GetParam());
      for (size_t length = 0; length < 300; length += 1 + length / 16) {
        std::string haystack;
        for (size_t i = 0; i < length; ++i) haystack += alphabet[random.below(alphabet.size())];
        for (size_t from = 0; from <= length; from += 1 + length / 8) {
          EXPECT_EQ(searcher.find(haystack, from), referenceFind(haystack, needle, from, fold))
              << "needle " << needle << " length " << length << " from " << from;
        }
      }
    }
  }
}

// The rarest byte, searched alone at first, turns out common: the search
// must go on correctly with both bytes.
TEST_P(NeedleSearcherAtLevel, FindsAfterGivingUpTheRareByte) {
  std::string haystack(200000, 'Q');
  haystack += "QZ";
  const NeedleSearcher searcher("QZ", false, GetParam());
  EXPECT_EQ(searcher.find(haystack), 200000u);
  EXPECT_EQ(searcher.find(haystack, 200001), std::string::npos);
  EXPECT_EQ(searcher.find("xxQZ"), 2u);
}

TEST_P(NeedleSearcherAtLevel, FoldedSearchMatchesCodePage850Letters) {
  const NeedleSearcher searcher(upperCase("\x81"
                                          "ber"),
                                true, GetParam());
  EXPECT_EQ(searcher.find("xx\x9A"
                          "BER"),
            2u);
  EXPECT_EQ(searcher.find("xx\x81"
                          "bEr"),
            2u);
  EXPECT_EQ(searcher.find("xxuber"), std::string::npos);
}

TEST_P(NeedleSearcherAtLevel, EmptyNeedleIsFoundAtTheStartWithinTheText) {
  const NeedleSearcher searcher("", false, GetParam());
  EXPECT_EQ(searcher.find("abc", 2), 2u);
  EXPECT_EQ(searcher.find("abc", 3), std::string::npos);
  EXPECT_EQ(searcher.find("", 0), std::string::npos);
}

}  // namespace
}  // namespace trawl
