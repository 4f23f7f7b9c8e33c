/*
 * Compiles an infix expression into records that can be evaluated in one pass, operands before
 * their operator. Each token is given a kind, checked against its neighbour and then either
 * appended as a record or kept as a pending operator of its parenthesis depth. A string or a
 * closing parenthesis completes an operand and releases what waits for it. AND, OR and XOR have no
 * precedence among themselves: they apply from left to right. finishExpression belongs after the
 * last token.
 */
#include "search/expression_compiler.h"

#include <algorithm>
#include <string_view>

#include "core/fixed_field.h"
#include "core/upper_case.h"
#include "search/char_codes.h"
#include "search/number_value.h"

namespace trawl {
namespace {

enum Kind : int {
  kStart = 0,
  kString = 1,
  kColumns = 2,
  kAndKind = 3,
  kOrKind = 4,
  kXorKind = 5,
  kNotKind = 6,
  kOpen = 7,
  kClose = 8,
  kEnd = 9,
};

// For the kind of the previous token, the kinds that may come next.
constexpr std::array<std::string_view, 9> kMayFollow = {"167",  "1234589", "34589", "1267", "1267",
                                                        "1267", "127",     "1267",  "34589"};
// For the kind of the current token, the kinds that may stand before it.
constexpr std::array<std::string_view, 10> kMayPrecede = {"",    "0134567", "1",     "128", "128",
                                                          "128", "0123457", "03456", "12",  "128"};

// Each kind is one digit, so a set of kinds is a string of digits: "167" allows a string, NOT or
// an opening parenthesis.
bool allows(std::string_view kinds, int kind) {
  return kinds.find(static_cast<char>('0' + kind)) != std::string_view::npos;
}

bool isAllDigits(std::string_view text) {
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Columns beyond this count as this.
constexpr int64_t kColumnLimit = 32767;

int columnValue(std::string_view text) { return static_cast<int>(numberValue(text, kColumnLimit)); }

}  // namespace

// The order of the tests matters. As the first token, anything but an opening parenthesis or NOT
// is a string, so an expression can begin by searching for the word AND.
int ExpressionCompiler::classify(std::string_view token, const std::string& upper) const {
  if (token == "(") return kOpen;
  if (previousKind_ == kStart && upper != "NOT") return kString;
  // With no parenthesis open, this character is taken as a string.
  if (token == ")" && depth_ > 0) return kClose;
  if (upper == "AND") return kAndKind;
  if (upper == "OR") return kOrKind;
  if (upper == "XOR") return kXorKind;
  if (upper == "NOT") return kNotKind;
  if (!token.empty() && token[0] >= '0' && token[0] <= '9' &&
      token.find('/') != std::string_view::npos) {
    return kColumns;
  }
  // A bare number is a column only straight after a string; after an operator it is text to search
  // for.
  if (previousKind_ == kString && isAllDigits(token)) return kColumns;
  return kString;
}

// For a AND ( b OR c ), a is record 1 and AND waits at depth 0 with 1. Inside, b is 2, OR waits at
// depth 1 with 2, and c is 3, which releases OR as record 4 on 2 and 3. The closing parenthesis
// then releases AND as record 5 on 1 and 4.
void ExpressionCompiler::addExpressionToken(std::string_view token, std::string_view tokenBefore) {
  const std::string upper = upperCase(token);
  const int kind = classify(token, upper);
  if (!allows(kMayFollow[previousKind_], kind)) {
    fail("The item \"" + std::string(token) + "\" cannot precede item it follows");
  }
  if (!allows(kMayPrecede[kind], previousKind_)) {
    fail("The item \"" + std::string(tokenBefore) + "\" cannot follow item preceding");
  }
  switch (kind) {
    case kOpen:
      // fail does not return, so depth_ stays within the rows of pendingOps_.
      if (depth_ == kMaxDepth) fail("Too many nested parentheses (at most 10)");
      ++depth_;
      break;
    case kString:
      // Two strings in a row are joined by AND. The count is taken before the new string is
      // appended, so it names the left operand.
      if (previousKind_ == kString) pendingOps_[depth_][kAnd] = items_.itemCount();
      appendStringRecord(token);
      emitPendingOperators(depth_);
      break;
    case kColumns:
      setColumns(token, token.find('/') != std::string_view::npos);
      break;
    case kAndKind:
    case kOrKind:
    case kXorKind:
      // The newest record holds the result of the operand just completed, so its number is the
      // left operand.
      pendingOps_[depth_][kind] = items_.itemCount();
      break;
    case kNotKind:
      // 0 means nothing pending, so a NOT at the very start, with no records yet, is marked with
      // 1.
      pendingOps_[depth_][kNot] = std::max(items_.itemCount(), 1);
      break;
    case kClose:
      // The depth goes down first, since the operators to release are those waiting outside the
      // parentheses for the group as a whole.
      --depth_;
      emitPendingOperators(depth_);
      break;
  }
  previousKind_ = kind;
  lastToken_ = std::string(token);
}

void ExpressionCompiler::setColumns(std::string_view token, bool range) {
  // The string need not be the last record: in a AND b 5/9, b is record 2 and AND is already
  // record 3 when the columns come. The kind tables let columns follow only a string, so there is
  // one to change.
  SearchItem& item = items_.items[mostRecentString_ - 1];
  if (range) {
    const size_t slash = token.find('/');
    item.Pos = columnValue(token.substr(0, slash));
    item.Pos2 = columnValue(token.substr(slash + 1));
  } else {
    item.Pos = columnValue(token);
    // With 0 here the needle must stand exactly at column Pos, while 5/9 lets it begin anywhere
    // from column 5 to 9.
    item.Pos2 = 0;
  }
}

void ExpressionCompiler::appendStringRecord(std::string_view token) {
  if (items_.itemCount() == kMaxSearchItems) fail("Too many search items (at most 30)");
  SearchItem item;
  item.text = expandCharCodes(token);
  // Len and text keep the full expanded string, which is what lines are matched with; CompStr is
  // cut or padded with blanks to its fixed width.
  item.Len = static_cast<int>(item.text.size());
  item.CompStr = item.text.substr(0, kCompStrWidth);
  item.CompStr.resize(kCompStrWidth, ' ');
  items_.items.push_back(std::move(item));
  mostRecentString_ = items_.itemCount();
}

// Operators share the limit with strings, so a AND b uses three records.
void ExpressionCompiler::appendRecord(int cond, int op1, int op2) {
  if (items_.itemCount() == kMaxSearchItems) fail("Too many search items (at most 30)");
  SearchItem item;
  // A record never given a string holds 30 characters of code 0.
  item.CompStr = std::string(kCompStrWidth, '\0');
  item.Cond = cond;
  item.Op1 = op1;
  item.Op2 = op2;
  items_.items.push_back(std::move(item));
}

void ExpressionCompiler::emitPendingOperators(int depth) {
  auto& pending = pendingOps_[depth];
  // NOT comes first, so that the binary operator takes the negated result: in a AND NOT b, b is
  // record 2, NOT is 3 on 2, and AND is 4 on 1 and 3.
  if (pending[kNot] > 0) {
    appendRecord(kNot, items_.itemCount(), 0);
    pending[kNot] = 0;
  }
  for (const int op : {kAnd, kOr, kXor}) {
    if (pending[op] > 0) {
      appendRecord(op, pending[op], items_.itemCount());
      pending[op] = 0;
      // The kind tables let no second binary operator in at a depth before the first is released,
      // so there is no other to look for.
      break;
    }
  }
}

void ExpressionCompiler::finishExpression(Output* debugOutput) {
  emitPendingOperators(depth_);
  // The listing comes before the checks of the end, so an expression that fails them is still
  // shown.
  if (debugOutput) {
    // One line at a time, so that each ends as the output ends its lines.
    const std::string listing = expressionListing(items_);
    for (size_t start = 0; start <= listing.size();) {
      const size_t end = std::min(listing.find('\n', start), listing.size());
      debugOutput->printLine(std::string_view(listing).substr(start, end - start));
      // After the last line, which has no line break, this goes past the size and ends the loop.
      start = end + 1;
    }
  }
  if (!allows(kMayPrecede[kEnd], previousKind_)) {
    fail("The item \"" + lastToken_ + "\" cannot be followed by item given");
  }
  if (depth_ != 0) fail("Mismatched parentheses");
}

// Line matching under ignoreCase upper-cases only the line's bytes, so the needles must be folded
// here, once all tokens are in.
void ExpressionCompiler::foldItemCase() {
  for (SearchItem& item : items_.items) {
    item.CompStr = upperCase(item.CompStr);
    item.text = upperCase(item.text);
  }
}

void ExpressionCompiler::fail(const std::string& message) { usage_.failWith(message); }

std::string expressionListing(const SearchItems& items) {
  std::string listing = "DEBUG:\n  Item% CompStr             Len Pos Op1 Op2 Cond";
  // Numbering starts at 1 because Op1 and Op2 refer to records by these numbers.
  for (int index = 1; index <= items.itemCount(); ++index) {
    const SearchItem& item = items.record(index);
    listing += "\n  " + rightAligned(index, 2) + "    " + item.CompStr.substr(0, 18) + "  " +
               rightAligned(item.Len, 3) + " " + rightAligned(item.Pos, 3) + "  " +
               rightAligned(item.Op1, 2) + "  " + rightAligned(item.Op2, 2) + "   " +
               rightAligned(item.Cond, 2);
  }
  return listing;
}

}  // namespace trawl
