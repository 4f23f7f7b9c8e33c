#pragma once

#include <array>
#include <string>
#include <string_view>

namespace trawl {

inline constexpr int kMaxTokens = 60;

// The parameter string cut into tokens. tokens[1] to tokens[60] hold the
// tokens in order; tokens[0] holds what is left when 60 are filled. The first
// empty entry after the last token marks the end of the parameters.
// quotedFlags[i - 1] is 'Y' when token i was enclosed in matching quotes.
struct Tokens {
  std::array<std::string, kMaxTokens + 1> tokens;
  std::string quotedFlags = std::string(kMaxTokens, 'N');

  bool quoted(int index) const { return quotedFlags[index - 1] == 'Y'; }
};

// Splits the parameter string at blanks, keeping quoted tokens whole and
// splitting opening parentheses off the front and closing ones off the end of
// unquoted tokens.
Tokens splitParameters(std::string_view parameters);

// The DEBUG echo line of token index, with the token from column 29 on.
std::string tokenEchoLine(int index, std::string_view token);

}  // namespace trawl
