/*
 * Feeds whole argument lists to the program's set-up and compares the search items that come out
 * of it. argumentsFor turns an expression into arguments, InitializedRun takes them and then holds
 * the end status, the output and the compiled records, and describe writes those records as one
 * line of text. Later tests look at single fields, refused expressions and their messages, the
 * limits and the debug listing. In the checks a run that goes on has endedWith -1 and a refused
 * one has 255.
 */
#include "search/expression_compiler.h"

#include <gtest/gtest.h>

#include <sstream>

#include "run_fixture.h"

namespace trawl {
namespace {

// The records of a compiled expression in a short form: a string test as its
// text, with @Pos or @Pos-Pos2 when tied to columns; an operator as
// NAME(Op1,Op2), NOT as NOT(Op1).
std::string describe(const SearchItems& items) {
  std::ostringstream out;
  // Record numbers start at 1, and Op1 and Op2 are such numbers: in "A B OR(1,2)" the OR is record
  // 3 and joins records 1 and 2.
  for (int index = 1; index <= items.itemCount(); ++index) {
    const SearchItem& item = items.record(index);
    if (index > 1) out << ' ';
    switch (item.Cond) {
      case kStringTest:
        out << item.text;
        // Column 0 stands for no column, so "A 12", with Pos 12 and Pos2 0, prints as A@12.
        if (item.Pos != 0) out << '@' << item.Pos;
        if (item.Pos2 != 0) out << '-' << item.Pos2;
        break;
      case kNot:
        out << "NOT(" << item.Op1 << ')';
        break;
      default:
        out << (item.Cond == kAnd  ? "AND"
                : item.Cond == kOr ? "OR"
                                   : "XOR")
            << '(' << item.Op1 << ',' << item.Op2 << ')';
    }
  }
  return out.str();
}

// Splits a test's expression at blanks and adds the file specification.
std::vector<std::string> argumentsFor(const std::string& expression) {
  std::vector<std::string> arguments;
  std::istringstream words(expression);
  for (std::string word; words >> word;) arguments.push_back(word);
  // The file specification has to come last; without it the expression's own last word would stand
  // in that place.
  arguments.push_back("X.TXT");
  return arguments;
}

struct CompileCase {
  std::string expression;
  std::string records;
};

TEST(ExpressionCompiler, CompilesInEvaluationOrder) {
  // AND and OR have no precedence over each other and join from left to right: A OR B AND C gives
  // OR(1,2) as record 3, C as record 4, then AND(3,4). Two strings in a row get an AND. A number
  // after a string is a column, where 5.5/9.5 rounds to 6-10 and 99999 is held to 32767, but 4.5
  // without a slash, or a number at the start, is a search string.
  const std::vector<CompileCase> cases = {
      {"NOT A AND B", "A NOT(1) B AND(2,3)"},
      {"A OR B AND C", "A B OR(1,2) C AND(3,4)"},
      {"A AND ( B OR C )", "A B C OR(2,3) AND(1,4)"},
      {"A AND (B OR C)", "A B C OR(2,3) AND(1,4)"},
      {"NOT ( A OR B )", "A B OR(1,2) NOT(3)"},
      {"A C", "A C AND(1,2)"},
      {"A XOR B", "A B XOR(1,2)"},
      {"A 12", "A@12"},
      {"A 12/20", "A@12-20"},
      {"A AND B 12", "A B@12 AND(1,2)"},
      {"A 5.5/9.5", "A@6-10"},
      {"A 4/x", "A@4"},
      {"A 4/-5", "A@4"},
      {"A 99999", "A@32767"},
      {"A 4.5", "A 4.5 AND(1,2)"},
      {"AND", "AND"},
      {"12", "12"},
      {"3/4 OR B", "3/4 B OR(1,2)"},
      {") OR A", ") A OR(1,2)"},
      {"A OR )", "A ) OR(1,2)"},
      {"( NOT A ) OR B", "A NOT(1) B OR(2,3)"},
      {"A and b Or c", "A b AND(1,2) c OR(3,4)"},
      {"&H41 \\066", "A B AND(1,2)"},
  };
  for (const CompileCase& c : cases) {
    const InitializedRun result(argumentsFor(c.expression));
    // ASSERT leaves the whole test at the first refused case, so the records are compared only
    // after a run that compiled.
    ASSERT_EQ(result.endedWith, -1) << c.expression << "\n" << result.output();
    EXPECT_EQ(describe(result.searchItems()), c.records) << c.expression;
  }
}

TEST(ExpressionCompiler, KeepsLongStringsWholeForMatching) {
  const std::string text(40, 'q');
  const InitializedRun result({text, "X.TXT"});
  const SearchItem& item = result.searchItems().record(1);
  EXPECT_EQ(item.Len, 40);
  EXPECT_EQ(item.text, text);
  // CompStr keeps the first 30 characters, so the last ten can be matched only through text.
  EXPECT_EQ(item.CompStr, std::string(30, 'q'));
}

TEST(ExpressionCompiler, PadsShortStringsAndFoldsCaseUnderI) {
  const InitializedRun result({"/I", "caf\x82", "X.TXT"});
  const SearchItem& item = result.searchItems().record(1);
  // Four characters and 26 blanks fill the 30 of CompStr, while Len stays 4. Under /I the byte 82
  // hex becomes 90 hex, the same letter's capital in code page 437.
  EXPECT_EQ(item.CompStr, "CAF\x90" + std::string(26, ' '));
  EXPECT_EQ(item.text, "CAF\x90");
  EXPECT_EQ(item.Len, 4);
}

struct ErrorCase {
  std::string expression;
  std::string message;
};

TEST(ExpressionCompiler, RejectsWhatTheGrammarForbids) {
  const std::vector<ErrorCase> cases = {
      {"A (", "The item \"(\" cannot precede item it follows"},
      {"( ( A ) )", "The item \"(\" cannot follow item preceding"},
      {"( A ) ) OR B", "The item \")\" cannot precede item it follows"},
      {"A AND", "The item \"AND\" cannot be followed by item given"},
      {"A OR NOT", "The item \"NOT\" cannot be followed by item given"},
      {"( A", "Mismatched parentheses"},
      {"A AND 5/9", "The item \"AND\" cannot follow item preceding"},
      {"A 5 7", "The item \"7\" cannot precede item it follows"},
      {"A AND OR B", "The item \"OR\" cannot precede item it follows"},
      {"NOT AND", "The item \"AND\" cannot precede item it follows"},
  };
  for (const ErrorCase& c : cases) {
    const InitializedRun result(argumentsFor(c.expression));
    EXPECT_EQ(result.endedWith, 255) << c.expression;
    EXPECT_EQ(result.output().substr(0, result.output().find('\n')), c.message) << c.expression;
  }
}

TEST(ExpressionCompiler, BoundsRecordsAndNesting) {
  std::string items;
  for (int i = 0; i < 15; ++i) items += "a ";  // 15 strings and 14 ANDs: 29 records
  EXPECT_EQ(InitializedRun(argumentsFor(items)).endedWith, -1);
  // Two more strings bring two more ANDs, 33 records in all. The blank at the end of items keeps b
  // apart from the last a.
  const InitializedRun tooMany(argumentsFor(items + "b c"));
  EXPECT_EQ(tooMany.endedWith, 255);
  EXPECT_EQ(tooMany.output().substr(0, 34), "Too many search items (at most 30)");

  std::string nested;
  // A NOT stands between the parentheses because "( (" is itself refused and would hide the limit
  // under test.
  for (int i = 0; i < 11; ++i) nested += "( NOT ";
  const InitializedRun tooDeep(argumentsFor(nested + "a"));
  EXPECT_EQ(tooDeep.endedWith, 255);
  EXPECT_EQ(tooDeep.output().substr(0, 40), "Too many nested parentheses (at most 10)");
}

TEST(ExpressionListing, ShowsEveryRecordInItsColumns) {
  const InitializedRun result({"/DEBUG", "NOT", "abc", "AND", "B", "12", "X.TXT"});
  // An operator's record shows 18 NUL bytes as its text. They need a string built with a length,
  // since a literal would end at the first NUL.
  const std::string nul18(18, '\0');
  const std::string expected =
      "DEBUG:\n"
      "  Item% CompStr             Len Pos Op1 Op2 Cond\n"
      "   1    abc                   3   0   0   0    0\n"
      "   2    " +
      nul18 +
      "    0   0   1   0    6\n"
      "   3    B                     1  12   0   0    0\n"
      "   4    " +
      nul18 + "    0   0   2   3    3";
  EXPECT_EQ(expressionListing(result.searchItems()), expected);
}

}  // namespace
}  // namespace trawl
