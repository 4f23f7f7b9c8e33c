/*
 * Checks how attribute letters become an include and an exclude mask, and which texts are refused.
 */
#include "files/attr_spec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trawl {
namespace {

struct AttrCase {
  std::string spec;
  int include;
  int exclude;
};

// R is 1, H 2, S 4 and A 32, in either case. A minus sends the letter after it to the exclude
// mask, so A-R gives 32 and 1.
TEST(ParseAttrSpec, BuildsIncludeAndExcludeMasks) {
  const std::vector<AttrCase> cases = {
      {"-H-R-S", 0, 7}, {"ALL", 0, 0}, {"all", 0, 0}, {"", 0, 0},   {"H", 2, 0},  {"RH", 3, 0},
      {"A-R", 32, 1},   {"-A", 0, 32}, {"--H", 0, 2}, {"H-", 2, 0}, {"hs", 6, 0}, {"RR", 1, 0},
  };
  for (const AttrCase& c : cases) {
    const std::optional<AttrMasks> masks = parseAttrSpec(c.spec);
    ASSERT_TRUE(masks) << c.spec;
    EXPECT_EQ(masks->include, c.include) << c.spec;
    EXPECT_EQ(masks->exclude, c.exclude) << c.spec;
  }
}

TEST(ParseAttrSpec, RefusesOtherCharacters) {
  for (const char* spec : {"HX", "D", "H S", "1", "ALLX"}) {
    EXPECT_FALSE(parseAttrSpec(spec)) << spec;
  }
}

}  // namespace
}  // namespace trawl
