/*
 * Turns the tokens after /LINES into line ranges, each written either as one token, "10-20" or
 * "10/20", or as a start and a count in two tokens, "10 5". Tokens are taken while they begin with
 * a digit, so a following switch ends the list. The checks rely on failWith not returning.
 */
#include "cli/line_range_parser.h"

#include <string>

#include "core/fixed_field.h"
#include "search/number_value.h"

namespace trawl {
namespace {

// Line numbers beyond this count as this.
constexpr int64_t kLineLimit = 100'000'000'000'000'000;

bool beginsWithDigit(const std::string& text) {
  return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

int64_t lineValue(std::string_view text) { return numberValue(text, kLineLimit); }

}  // namespace

void parseLineRanges(const Tokens& tokens, int& index, LineRanges& lineRanges, Output& output,
                     UsageExit& usage) {
  lineRanges.ranges.clear();
  while (index + 1 <= kMaxTokens && beginsWithDigit(tokens.tokens[index + 1])) {
    std::string spec = tokens.tokens[++index];
    // Only the first dash changes, so both spellings share the split below.
    if (const size_t dash = spec.find('-'); dash != std::string::npos) spec[dash] = '/';
    LineRange range;
    if (const size_t slash = spec.find('/'); slash != std::string::npos) {
      range.line1 = lineValue(std::string_view(spec).substr(0, slash));
      range.line2 = lineValue(std::string_view(spec).substr(slash + 1));
    } else {
      range.line1 = lineValue(spec);
      if (index + 1 > kMaxTokens || !beginsWithDigit(tokens.tokens[index + 1])) {
        usage.failWith("Invalid \"n n\" specification for /LINES");
      }
      range.line2 = range.line1 + lineValue(tokens.tokens[++index]) - 1;
    }
    if (range.line1 == 0) {
      usage.failWith("Invalid beginning element for /LINES");
    }
    // A count of 0 also ends up here: "10 0" gives 10 to 9. Equal ends pass as a single line.
    if (range.line2 < range.line1) {
      usage.failWith("Ending element for /LINES has to be more than first element");
    }
    lineRanges.ranges.push_back(range);
    output.printLine("Line ranges(s):  " + rightAligned(range.line1, 6) + " to " +
                     rightAligned(range.line2, 6));
    if (range.line2 > lineRanges.highestRangeLine) lineRanges.highestRangeLine = range.line2;
  }
  if (lineRanges.ranges.empty()) {
    usage.failWith("Did not specify any \"n-n\" parm for /LINES");
  }
}

}  // namespace trawl
