#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/output.h"
#include "core/usage_exit.h"
#include "search/search_item.h"

namespace trawl {

// Compiles the tokens of the search expression, one by one as the switch
// pass hands them in, into items: string tests and operator records in
// evaluation order. Every error ends the run on the usage screen after its
// message.
class ExpressionCompiler {
 public:
  ExpressionCompiler(SearchItems& items, UsageExit& usage) : items_(items), usage_(usage) {}

  // token as typed; tokenBefore is the token before it in the token table.
  void addExpressionToken(std::string_view token, std::string_view tokenBefore);
  // Emits what is pending, writes the DEBUG listing to debugOutput unless it
  // is null, and checks the end.
  void finishExpression(Output* debugOutput);
  // Upper-cases every record's search string (/I).
  void foldItemCase();

 private:
  static constexpr int kMaxDepth = 10;

  int classify(std::string_view token, const std::string& upper) const;
  void appendStringRecord(std::string_view token);
  void appendRecord(int cond, int op1, int op2);
  void emitPendingOperators(int depth);
  void setColumns(std::string_view token, bool range);
  [[noreturn]] void fail(const std::string& message);

  SearchItems& items_;
  UsageExit& usage_;
  int depth_ = 0;
  int previousKind_ = 0;
  int mostRecentString_ = 0;
  std::string lastToken_;
  // pendingOps_[depth][operator]: for AND, OR and XOR the left operand's
  // record; for NOT a mark.
  std::array<std::array<int, 7>, kMaxDepth + 1> pendingOps_{};
};

// The DEBUG listing of the compiled expression, one line per element.
std::string expressionListing(const SearchItems& items);

}  // namespace trawl
