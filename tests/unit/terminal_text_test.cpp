#include "platform/terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trawl {
namespace {

struct TextCase {
  std::string text;
  TextOrigin origin;
  std::string shown;
};

std::string shownBy(const TerminalText& rules, const TextCase& c) {
  std::string out;
  CursorModel cursor(25, 80);
  rules.append(c.text, c.origin, out, cursor);
  return out;
}

const TextOrigin kExternal = TextOrigin::kExternal;
const TextOrigin kOwn = TextOrigin::kOwn;

TEST(TerminalText, UnderUtf8ControlsAndStrayBytesShowAsCodePage437Glyphs) {
  const TerminalText rules = TerminalText::forLocale("C.UTF-8");
  ASSERT_TRUE(rules.utf8());
  const std::vector<TextCase> cases = {
      {"plain text", kExternal, "plain text"},
      {"a\tb\r\nc", kExternal, "a\tb\r\nc"},
      {"\x1b[31mred", kExternal, "\u2190[31mred"},
      {std::string("\0x", 2), kExternal, " x"},
      {"\x01\x07\x08\x0c\x7f", kExternal, "\u263A\u2022\u25D8\u2640\u2302"},
      {"caf\xc3\xa9", kExternal, "caf\u00e9"},
      {"\xf0\x9f\x98\x80", kExternal, "\xf0\x9f\x98\x80"},
      {"\xe6\x97\xa5", kExternal, "\xe6\x97\xa5"},
      // Not well formed: a lone byte, a cut sequence, an overlong form, a
      // surrogate, a value past U+10FFFF.
      {"\xe9t\xe9", kExternal, "\u0398t\u0398"},
      {"\xc3", kExternal, "\u251C"},
      {"\xc0\xaf", kExternal, "\u2514\u00BB"},
      {"\xed\xa0\x80", kExternal, "\u03C6\u00E1\u00C7"},
      {"\xf4\x90\x80\x80", kExternal, "\u2320\u00C9\u00C7\u00C7"},
      // An encoded C1 control (here CSI) could drive the terminal.
      {"\xc2\x9b"
       "31m",
       kExternal,
       "\u252C\u00A2"
       "31m"},
      {"\xc2\xa0", kExternal, "\xc2\xa0"},
      // The program's own texts are glyphs even where they read as UTF-8.
      {"\xc4\xb3\xda\xbf", kOwn, "\u2500\u2502\u250C\u2510"},
      {std::string("\0Press", 6), kOwn, " Press"},
      {"\x1b\t", kOwn, "\u2190\t"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(shownBy(rules, c), c.shown) << c.text;
}

TEST(TerminalText, UnderOtherLocalesControlsAndC1BytesShowAsQuestionMarks) {
  const TerminalText rules = TerminalText::forLocale("C");
  ASSERT_FALSE(rules.utf8());
  const std::vector<TextCase> cases = {
      {"plain\ttext\r\n", kExternal, "plain\ttext\r\n"},
      {"\x1b[31m", kExternal, "?[31m"},
      {std::string("\0\x01\x7f", 3), kExternal, " ??"},
      {"\x80\x9b\x9f", kExternal, "???"},
      {"\xa0\xe9\xff", kExternal, "\xa0\xe9\xff"},
      // Glyphs that the locale has no character for.
      {"\xc4\xb3", kOwn, "??"},
      {std::string("\0Press", 6), kOwn, " Press"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(shownBy(rules, c), c.shown) << c.text;
}

TEST(TerminalText, GlyphsForScreenCellsShowEveryCode) {
  std::string utf8;
  TerminalText::forLocale("C.UTF-8").appendGlyphs(std::string("\0\x01\n\x1b"
                                                              "A\xb3\xff",
                                                              7),
                                                  utf8);
  EXPECT_EQ(utf8, " \u263A\u25D9\u2190A\u2502\u00A0");
  std::string other;
  TerminalText::forLocale("C").appendGlyphs(std::string("\0\x01"
                                                        "A\xb3",
                                                        4),
                                            other);
  EXPECT_EQ(other, " ?A?");
}

TEST(TerminalText, AnUnknownLocaleCountsAsTheCLocale) {
  EXPECT_FALSE(TerminalText::forLocale("xx_NOWHERE.nothing").utf8());
}

TEST(TerminalText, MovesTheCursorByTheColumnsShown) {
  const TerminalText rules = TerminalText::forLocale("C.UTF-8");
  const struct {
    std::string text;
    int row;
    int column;
  } cases[] = {
      {"abc", 25, 4},
      {"\x1b[1A", 25, 5},       // four glyphs, no move up
      {"caf\xc3\xa9", 25, 5},   // é takes one column
      {"\xe6\x97\xa5", 25, 3},  // a wide character takes two
      {"e\xcc\x81", 25, 2},     // a combining accent takes none
      {"ab\rc", 25, 2},
      {"a\tb", 25, 10},
      {std::string(80, 'x'), 25, 81},  // waits at the end of the row
      {std::string(81, 'x'), 25, 2},   // the last row scrolls
  };
  for (const auto& c : cases) {
    CursorModel cursor(25, 80);
    std::string out;
    rules.append(c.text, kExternal, out, cursor);
    EXPECT_EQ(cursor.row(), c.row) << c.text;
    EXPECT_EQ(cursor.column(), c.column) << c.text;
  }
}

}  // namespace
}  // namespace trawl
