#pragma once

#include <array>
#include <string>
#include <string_view>

namespace trawl {

struct Run;

// Compiles the tokens of the search expression, one by one as the switch
// pass hands them in, into run.searchItems: string tests and operator records
// in evaluation order. Every error prints its message and ends the run on the
// usage screen.
class ExpressionCompiler {
 public:
  explicit ExpressionCompiler(Run& run) : run_(run) {}

  // token as typed; tokenBefore is the token before it in the token table.
  void addExpressionToken(std::string_view token, std::string_view tokenBefore);
  // Emits what is pending, writes the DEBUG listing and checks the end.
  void finishExpression();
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

  Run& run_;
  int depth_ = 0;
  int previousKind_ = 0;
  int mostRecentString_ = 0;
  std::string lastToken_;
  // pendingOps_[depth][operator]: for AND, OR and XOR the left operand's
  // record; for NOT a mark.
  std::array<std::array<int, 7>, kMaxDepth + 1> pendingOps_{};
};

// The DEBUG listing of the compiled expression, one line per element.
std::string expressionListing(const Run& run);

}  // namespace trawl
