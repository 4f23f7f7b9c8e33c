#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "cli/logo_block.h"

namespace trawl {
namespace {

// The build appends the logo block after trawl.exe's PE image, where the
// reader finds it.
TEST(WindowsLogo, TheBlockFollowsTheProgramsPeImage) {
  std::ifstream program(TRAWL_PROGRAM_FILE, std::ios::binary);
  ASSERT_TRUE(program) << TRAWL_PROGRAM_FILE;
  const std::optional<uint64_t> end = peLoadImageEnd(program);
  ASSERT_TRUE(end.has_value());
  program.clear();
  program.seekg(0, std::ios::end);
  EXPECT_LT(*end, static_cast<uint64_t>(program.tellg()));
  program.clear();
  program.seekg(static_cast<std::streamoff>(*end));
  const std::optional<LogoBlock> block = readLogoBlock(program, 1);
  ASSERT_TRUE(block.has_value());
  EXPECT_FALSE(block->glyphs.empty());
  EXPECT_FALSE(block->text.empty());
}

}  // namespace
}  // namespace trawl
