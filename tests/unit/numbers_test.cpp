/*
 * Checks how numbers are read from text and laid out for output: parseInteger wraps to 16 bits,
 * numberValue rounds and stops at a limit, and the fixed-field functions pad.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/parse_integer.h"
#include "core/fixed_field.h"
#include "search/number_value.h"

namespace trawl {
namespace {

TEST(ParseInteger, ReadsASigned16BitNumberFromTheStart) {
  // Leading blanks and tabs are skipped and reading ends at the first other character. A plus sign
  // is not accepted, so "+5" gives 0. 32768 wraps to -32768 and 65537 to 1.
  const std::vector<std::pair<std::string, int>> cases = {
      {"20", 20}, {"-1", -1},       {"  \t7x", 7},     {"X", 0},     {"", 0},   {"+5", 0},
      {"--5", 0}, {"32767", 32767}, {"32768", -32768}, {"65537", 1}, {"-0", 0}, {"12 34", 12},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(parseInteger(text), value) << text;
}

TEST(NumberValue, RoundsHalvesToTheEvenNeighbour) {
  // Only an exact half goes to the even side: 2.5 gives 2 and 3.5 gives 4, but 2.500001 gives 3.
  const std::vector<std::pair<std::string, int64_t>> cases = {
      {"12", 12},  {"12abc", 12}, {"2.5", 2},  {"3.5", 4},  {"5.5", 6},
      {"9.5", 10}, {"4.51", 5},   {"4.49", 4}, {"2.50", 2}, {"2.500001", 3},
      {"x", 0},    {"", 0},       {"-5", 0},   {"7.", 7},   {"0.5", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(numberValue(text, 1000), value) << text;
}

TEST(NumberValue, CountsValuesBeyondTheLimitAsTheLimit) {
  EXPECT_EQ(numberValue("99999", 32767), 32767);
  // Too large for int64_t, so the limit must take hold before the sum overflows.
  EXPECT_EQ(numberValue("99999999999999999999999999", 1'000'000), 1'000'000);
}

TEST(FixedField, RightAlignsAndMarksNumbersTooWide) {
  EXPECT_EQ(rightAligned(5, 3), "  5");
  EXPECT_EQ(rightAligned(123, 3), "123");
  // All digits are kept behind the mark, so the result is wider than the field.
  EXPECT_EQ(rightAligned(1234, 3), "%1234");
  EXPECT_EQ(signedNumber(0), " 0 ");
  EXPECT_EQ(signedNumber(-1), "-1 ");
  EXPECT_EQ(signedNumber(24), " 24 ");
}

}  // namespace
}  // namespace trawl
