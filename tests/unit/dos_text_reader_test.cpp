#include "files/dos_text_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture_file.h"

namespace trawl {
namespace {

// A file that hands out its bytes a few at a time, so that line ends fall
// across reads.
class ChunkedFile : public InputFile {
 public:
  ChunkedFile(std::string data, size_t chunk) : data_(std::move(data)), chunk_(chunk) {}
  size_t read(std::span<char> buffer) override {
    const size_t count = std::min({buffer.size(), chunk_, data_.size() - offset_});
    std::copy_n(data_.data() + offset_, count, buffer.data());
    offset_ += count;
    return count;
  }
  uint64_t length() const override { return data_.size(); }
  std::string readError() const override { return {}; }

 private:
  std::string data_;
  size_t chunk_;
  size_t offset_ = 0;
};

std::vector<std::string> linesOf(InputFile& file) {
  DosTextReader reader(file);
  std::vector<std::string> lines;
  std::string line;
  while (reader.nextLine(line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> linesOf(const std::string& data, size_t chunk) {
  ChunkedFile file(data, chunk);
  return linesOf(file);
}

TEST(DosTextReader, EndsLinesAtCrLfLfOrCrAndTheFileAtByte26) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"last without end", {"last without end"}},
      {"a\r\n\x1a", {"a"}},
      {"a\x1a\r\nb\r\n", {"a"}},
      {"\x1a", {}},
      {"", {}},
      {"\n", {""}},
      {std::string("nul\0inside\n", 11), {std::string("nul\0inside", 10)}},
  };
  for (const auto& [data, lines] : cases) {
    for (const size_t chunk : {1, 2, 65536}) {
      EXPECT_EQ(linesOf(data, chunk), lines) << "chunk " << chunk;
    }
  }
}

TEST(DosTextReader, ReadsLinesLongerThanItsBuffer) {
  const std::string longLine(200000, 'x');
  EXPECT_EQ(linesOf(longLine + "\r\nend", 65536), (std::vector<std::string>{longLine, "end"}));
}

// A line is kept up to the limit; a longer one ends the reading and says so.
TEST(DosTextReader, StopsAtALineLongerThanTheLimit) {
  const std::string atLimit(DosTextReader::kLineLimit, 'x');
  for (const std::string& rest : {std::string("x\nnext\n"), std::string("x")}) {
    FixtureFile file("first\n" + atLimit + "\n" + atLimit + rest);
    DosTextReader reader(file);
    std::string line;
    ASSERT_TRUE(reader.nextLine(line));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(reader.nextLine(line));
    EXPECT_EQ(line.size(), DosTextReader::kLineLimit);
    EXPECT_FALSE(reader.lineTooLong());
    EXPECT_FALSE(reader.nextLine(line));
    EXPECT_TRUE(reader.lineTooLong());
    EXPECT_FALSE(reader.nextLine(line));
  }
}

// A read error ends the file; the line it cuts short is not handed out.
TEST(DosTextReader, EndsAtAReadError) {
  FixtureFile file("a\nbc\nd", 7, SIZE_MAX, 4);
  DosTextReader reader(file);
  std::string line;
  ASSERT_TRUE(reader.nextLine(line));
  EXPECT_EQ(line, "a");
  EXPECT_FALSE(reader.nextLine(line));
  EXPECT_FALSE(reader.lineTooLong());
  EXPECT_EQ(reader.readError(), "Input/output error");
}

// Only the bytes the file had when it was opened are read; a file that tells
// the length 0 is read to its end.
TEST(DosTextReader, ReadsTheLengthTheFileHadWhenOpened) {
  FixtureFile grown("a\nb\nc\n", 4, SIZE_MAX);
  EXPECT_EQ(linesOf(grown), (std::vector<std::string>{"a", "b"}));
  FixtureFile unsized("a\nb\nc\n", 0, SIZE_MAX);
  EXPECT_EQ(linesOf(unsized), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace trawl
