#include "search/byte_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pseudo_random.h"
#include "vector_levels.h"

namespace trawl {
namespace {

class ByteCountAtLevel : public testing::TestWithParam<VectorLevel> {};

INSTANTIATE_TEST_SUITE_P(Levels, ByteCountAtLevel, testing::ValuesIn(levelsOfThisMachine()),
                         levelName);

// Spans of every length around the vector widths, counted from every start
// within the first vectors, so that heads and tails of every size occur.
TEST_P(ByteCountAtLevel, AgreesWithPlainCount) {
  std::string data;
  Lcg sequence{11};
  for (int i = 0; i < 700; ++i) data += "\nab\xff"[sequence.below(4)];
  for (size_t start = 0; start < 70; ++start) {
    for (size_t size = 0; start + size <= data.size(); size += 1 + size / 8) {
      for (const char value : {'\n', '\xff', 'z'}) {
        const auto begin = data.begin() + static_cast<std::ptrdiff_t>(start);
        const auto expected = static_cast<uint64_t>(
            std::count(begin, begin + static_cast<std::ptrdiff_t>(size), value));
        EXPECT_EQ(countByte(data.data() + start, size, value, GetParam()), expected)
            << "start " << start << " size " << size << " value " << int(value);
      }
    }
  }
}

// Runs of the byte longer than a counting lane holds (255 per lane) before
// the lanes are added up.
TEST_P(ByteCountAtLevel, CountsLongRunsOfTheByte) {
  for (const size_t size : {4080u, 4096u, 8160u, 8192u, 100000u}) {
    const std::string data(size, '\n');
    EXPECT_EQ(countByte(data.data(), size, '\n', GetParam()), size) << size;
    EXPECT_EQ(countByte(data.data(), size, 'x', GetParam()), 0u) << size;
  }
}

TEST(FindLastByte, FindsTheLastOccurrenceOrNone) {
  const std::string data = "a\nbc\nd";
  EXPECT_EQ(findLastByte(data.data(), data.size(), '\n'), data.data() + 4);
  EXPECT_EQ(findLastByte(data.data(), 4, '\n'), data.data() + 1);
  EXPECT_EQ(findLastByte(data.data(), 1, '\n'), nullptr);
  EXPECT_EQ(findLastByte(data.data(), 0, 'a'), nullptr);
}

}  // namespace
}  // namespace trawl
