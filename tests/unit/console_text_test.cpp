#include "platform/console_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trawl {
namespace {

struct TextCase {
  const char* name;
  std::string text;
  TextOrigin origin;
  std::u16string shown;
};

// Text for a UTF-16 console: no byte can drive the console, and valid UTF-8
// from files and names is shown as the characters it encodes.
TEST(ConsoleText, MakesEveryByteSafeAndLegible) {
  const TextOrigin external = TextOrigin::kExternal;
  const TextOrigin own = TextOrigin::kOwn;
  const std::vector<TextCase> cases = {
      {"plain text and line ends pass", "a b\tc\r\n", external, u"a b\tc\r\n"},
      {"an escape byte shows as its glyph", "x\x1b[2Jy", external, u"x\u2190[2Jy"},
      {"code 0 is a blank, 127 a house", std::string("\0\x7f", 2), external, u" \u2302"},
      {"valid UTF-8 passes", "caf\xc3\xa9", external, u"caf\u00e9"},
      {"beyond the basic plane", "\xf0\x9f\x90\x9f", external, u"\U0001F41F"},
      {"a byte that is no UTF-8 shows as its glyph", "caf\xe9", external, u"caf\u0398"},
      {"an encoded C1 control is no character", "\xc2\x85", external, u"\u252c\u00e0"},
      {"a cut sequence shows as glyphs", "\xe2\x94", external, u"\u0393\u00f6"},
      {"the program's own text is always glyphs", "\xc9\xcd\xbb", own, u"\u2554\u2550\u2557"},
      {"even where it happens to be UTF-8", "\xc3\xa9", own, u"\u251c\u2310"},
  };
  for (const TextCase& c : cases) {
    std::u16string shown;
    appendConsoleText(c.text, c.origin, shown);
    EXPECT_EQ(shown, c.shown) << c.name;
  }
}

TEST(ConsoleText, GlyphsTurnBackIntoTheirCodes) {
  std::u16string cells;
  std::string codes;
  for (int code = 0; code < 256; ++code) codes += static_cast<char>(code);
  appendConsoleGlyphs(codes, cells);
  ASSERT_EQ(cells.size(), 256u);
  EXPECT_EQ(cells[10], u'\u25d9');
  // Code 0 and 32 both show as a blank, which reads back as 32.
  EXPECT_EQ(codeOfGlyph(cells[0]), 32);
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(codeOfGlyph(cells[code]), code) << code;
  }
  EXPECT_EQ(codeOfGlyph(u'\u4e00'), '?');
}

}  // namespace
}  // namespace trawl
