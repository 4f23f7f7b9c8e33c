/*
 * Checks how splitParameters cuts a parameter string into numbered tokens and how tokenEchoLine
 * lays one out. Table rows go through expectTokens, which reads tokens from index 1 but quoted
 * flags from position 0, so flag i belongs to token i + 1. Further tests fill the table to slot
 * 60, beyond which leftover text goes to token 0.
 */
#include "cli/tokens.h"

#include <gtest/gtest.h>

#include <vector>

namespace trawl {
namespace {

struct SplitCase {
  const char* parameters;
  std::vector<std::string> tokens;
  std::string quoted;  // flags of the tokens listed
};

// The tokens listed, then an empty entry.
void expectTokens(const SplitCase& c) {
  const Tokens result = splitParameters(c.parameters);
  for (size_t i = 0; i < c.tokens.size(); ++i) {
    EXPECT_EQ(result.tokens[i + 1], c.tokens[i]) << c.parameters << " token " << i + 1;
  }
  EXPECT_EQ(result.tokens[c.tokens.size() + 1], "") << c.parameters;
  EXPECT_EQ(result.quotedFlags.substr(0, c.quoted.size()), c.quoted) << c.parameters;
  EXPECT_EQ(result.tokens[0], "") << c.parameters;
}

TEST(SplitParameters, SplitsAsTheTableSays) {
  // An opening parenthesis splits off only at the start of a token and a closing one only at its
  // end, so f(x) gives "f(x" and ")". The character right after a closing quote is dropped: "ab"cd
  // gives ab and d.
  const std::vector<SplitCase> cases = {
      {"(abc OR def)", {"(", "abc", "OR", "def", ")"}, "NNNNN"},
      {"((abc", {"(", "(", "abc"}, "NNN"},
      {"abc))", {"abc", ")", ")"}, "NNN"},
      {")", {")"}, "N"},
      {"a(b )c f(x)", {"a(b", ")c", "f(x", ")"}, "NNNN"},
      {"\"two words\" x", {"two words", "x"}, "YN"},
      {"'say \"hi\"' x", {"say \"hi\"", "x"}, "YN"},
      {"\"it's\" x", {"it's", "x"}, "YN"},
      {"\"open x y", {"\"open", "x", "y"}, "NNN"},
      {"\"ab\"cd x", {"ab", "d", "x"}, "YNN"},
      {"(\"ab\") x", {"(", "ab", "x"}, "NYN"},
      {"\"f(x)\" y", {"f(x)", "y"}, "YN"},
      {"\"\" x", {"", "x"}, "YN"},
      {"   a    b   ", {"a", "b"}, "NN"},
      {"a\tb c", {"a\tb", "c"}, "NN"},
      {"( a )", {"(", "a", ")"}, "NNN"},
      {"\"last\"", {"last"}, "Y"},
  };
  for (const SplitCase& c : cases) expectTokens(c);
}

TEST(SplitParameters, KeepsSixtyTokensAndHandsTheRestToTokenZero) {
  std::string parameters;
  for (int i = 1; i <= 62; ++i) parameters += "t" + std::to_string(i) + " ";
  const Tokens result = splitParameters(parameters);
  EXPECT_EQ(result.tokens[60], "t60");
  EXPECT_EQ(result.tokens[0], "t61 t62");
}

TEST(SplitParameters, NeverWritesPastTheTableWithParentheses) {
  std::string parameters(100, '(');
  parameters += "x";
  for (int i = 0; i < 100; ++i) parameters += ")";
  const Tokens openings = splitParameters(parameters);
  EXPECT_EQ(openings.tokens[60], "(");
  std::string closings;
  // The w tokens take slots 1 to 58, x takes 59 and the first closing parenthesis 60, so four more
  // find no slot.
  for (int i = 1; i <= 58; ++i) closings += "w ";
  closings += "x)))))";
  const Tokens result = splitParameters(closings);
  EXPECT_EQ(result.tokens[59], "x");
  EXPECT_EQ(result.tokens[60], ")");
}

// The label and its space take 12 characters, so 15 spaces follow the number 3 and 14 follow 12.
TEST(TokenEchoLine, PutsTheTokenAtColumn29) {
  EXPECT_EQ(tokenEchoLine(3, "abc"), "DEBUG: Parm 3               abc");
  EXPECT_EQ(tokenEchoLine(12, "x y"), "DEBUG: Parm 12              x y");
}

}  // namespace
}  // namespace trawl
