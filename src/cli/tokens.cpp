/*
 * Cuts the parameter string into tokens from the left, with remainder holding the text not yet
 * consumed. Each round takes opening parentheses first, then one quoted or plain token. When the
 * text runs out, the remaining entries are filled with empty tokens.
 */
#include "cli/tokens.h"

#include "core/blanks.h"

namespace trawl {

Tokens splitParameters(std::string_view parameters) {
  Tokens result;
  auto& tokens = result.tokens;
  std::string_view remainder = trimBlanks(parameters);
  int i = 1;
  while (i <= kMaxTokens) {
    while (!remainder.empty() && remainder.front() == '(' && i <= kMaxTokens) {
      tokens[i++] = "(";
      remainder = trimLeadingBlanks(remainder.substr(1));
    }
    if (i > kMaxTokens) break;

    if (!remainder.empty() && (remainder.front() == '"' || remainder.front() == '\'')) {
      // Without a matching closing quote the text is cut at the next blank like a plain token, and
      // keeps its quote.
      const size_t close = remainder.find(remainder.front(), 1);
      if (close != std::string_view::npos) {
        result.quotedFlags[i - 1] = 'Y';
        tokens[i] = std::string(remainder.substr(1, close - 1));
        // The one character after the closing quote is taken as the separator.
        remainder =
            close + 2 <= remainder.size() ? trimLeadingBlanks(remainder.substr(close + 2)) : "";
        ++i;
        continue;
      }
    }

    std::string token;
    const size_t blank = remainder.find(' ');
    if (blank != std::string_view::npos) {
      token = std::string(remainder.substr(0, blank));
      remainder = trimLeadingBlanks(remainder.substr(blank + 1));
    } else {
      token = std::string(remainder);
      remainder = {};
    }

    int closing = 0;
    // A lone ")" stays a token, hence the size test. "pear))" becomes "pear", ")" and ")".
    while (token.size() > 1 && token.back() == ')') {
      token.pop_back();
      ++closing;
    }
    tokens[i] = std::move(token);
    // Closing parentheses beyond entry 60 are dropped; they do not reach tokens[0].
    for (int k = 1; k <= closing && i + k <= kMaxTokens; ++k) tokens[i + k] = ")";
    i += closing + 1;
  }
  tokens[0] = std::string(remainder);
  return result;
}

std::string tokenEchoLine(int index, std::string_view token) {
  std::string line = "DEBUG: Parm " + std::to_string(index) + " ";
  if (line.size() < 28) line.resize(28, ' ');
  line += token;
  return line;
}

}  // namespace trawl
