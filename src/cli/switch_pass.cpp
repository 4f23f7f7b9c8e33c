#include "cli/switch_pass.h"

#include <string>

#include "app/run.h"
#include "cli/parse_integer.h"
#include "cli/tokens.h"
#include "cli/usage_screen.h"
#include "files/attr_spec.h"
#include "scan/filter_file.h"
#include "scan/paged_output.h"
#include "search/expression_compiler.h"
#include "search/fixed_field.h"
#include "search/line_range_parser.h"
#include "search/upper_case.h"

namespace trawl {
namespace {

bool beginsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Applies the switch at index by the switch table; a token that is no switch
// and no part of the expression is the file specification.
// sw is the token upper-cased.
void applySwitch(Run& run, const Tokens& tokens, int& index, const std::string& sw,
                 bool& expressionMode) {
  RunSettings& s = run.settings;
  const std::string& token = tokens.tokens[index];
  if (beginsWith(sw, "/ATTR=")) {
    const std::optional<AttrMasks> masks = parseAttrSpec(sw.substr(6));
    if (!masks) {
      printLine(run, kInvalidAttrMessage);
      showUsage(run);
    }
    s.attrInclude = masks->include;
    s.attrExclude = masks->exclude;
  } else if (sw == "/C") {
    s.countOnly = true;
  } else if (sw == "/-C") {
    s.countOnly = false;
  } else if (sw == "/COLOR" || sw == "/-MONO") {
    s.useColor = true;
  } else if (sw == "/DEBUG") {
    s.debug = true;
  } else if (sw == "/EMPTY") {
    s.showEmpty = true;
  } else if (sw == "/-EMPTY") {
    s.showEmpty = false;
  } else if (sw == "/ENV" || sw == "/-ENV") {
    // Acted on while the parameter string is built.
  } else if (sw == "/FILTER") {
    s.filterOn = true;
  } else if (beginsWith(sw, "/FILTER=")) {
    s.filterFile = sw.substr(8);
    s.filterOn = true;
  } else if (sw == "/-FILTER") {
    s.filterOn = false;
  } else if (beginsWith(sw, "/-HEAD")) {
    s.showHeader = false;
  } else if (beginsWith(sw, "/HEAD")) {
    s.showHeader = true;
  } else if (sw == "/I") {
    s.ignoreCase = true;
  } else if (sw == "/-I") {
    s.ignoreCase = false;
  } else if (sw == "/IN") {
    expressionMode = true;
  } else if (beginsWith(sw, "/I") && sw.find('.') != std::string::npos) {
    // Names the initialization file, read while the parameter string is built.
  } else if (sw == "/INULL" || sw == "/INUL:" || sw == "/Q") {
    // Acted on while the parameter string is built.
  } else if (sw == "/LFN") {
    s.longNames = true;
  } else if (sw == "/-LFN") {
    s.longNames = false;
  } else if (beginsWith(sw, "/LINES")) {
    if (!parseLineRanges(run, tokens, index)) showUsage(run);
  } else if (sw == "/MONO" || sw == "/-COLOR") {
    s.useColor = false;
  } else if (sw == "/N") {
    s.numberLines = true;
  } else if (sw == "/-N") {
    s.numberLines = false;
  } else if (sw == "/P" || sw == "/PAUSE") {
    s.pauseLines = -1;
  } else if (beginsWith(sw, "/P")) {
    s.pauseLines = parseInteger(std::string_view(sw).substr(2));
  } else if (sw == "/-P" || sw == "/-PAUSE") {
    s.pauseLines = 0;
  } else if (sw == "/S") {
    s.recurse = true;
  } else if (sw == "/-S") {
    s.recurse = false;
  } else if (sw == "/V") {
    s.invert = true;
  } else if (sw == "/-V") {
    s.invert = false;
  } else if (sw == "/W") {
    s.waitMode = 1;
  } else if (sw == "/W0") {
    s.waitMode = 0;
  } else if (sw == "/-W") {
    s.waitMode = 2;
  } else if (beginsWith(sw, "/")) {
    printLine(run, "Unexpected parameter \"" + token + "\"");
    showUsage(run);
  } else {
    s.fileSpec = token;
  }
}

// The line count of one screen for /P.
int screenPauseLines(Run& run) {
  const int rows = run.platform.console.screenRows();
  if (rows == 25 || rows == 43 || rows == 49 || rows == 50) return rows - 1;
  return 24;
}

}  // namespace

void runSwitchPass(Run& run, const Tokens& tokens) {
  RunSettings& s = run.settings;
  ExpressionCompiler compiler(run);
  bool expressionMode = false;
  for (int i = 1; i < kMaxTokens; ++i) {
    const std::string& token = tokens.tokens[i];
    if (tokens.tokens[i + 1].empty()) {
      expressionMode = false;
    } else if (token.empty() || token[0] != '/' || tokens.quoted(i)) {
      expressionMode = true;
    }
    if (s.debug && !token.empty()) printLine(run, tokenEchoLine(i, token));
    const std::string sw = upperCase(token);
    if (sw.empty()) continue;
    if (sw == "/?" || sw == "/HELP") {
      run.platform.console.clearScreen();
      showUsage(run);
    }
    if (expressionMode) {
      compiler.addExpressionToken(token, tokens.tokens[i - 1]);
      continue;
    }
    applySwitch(run, tokens, i, sw, expressionMode);
  }

  if (run.searchItems.itemCount() == 0) {
    printLine(run, "Could not find a search term");
    showUsage(run);
  }
  compiler.finishExpression();
  if (s.ignoreCase) compiler.foldItemCase();
  // The 8.3 view reads the specification upper-cased; the long-name view
  // keeps the letter case typed, which its names show.
  if (!s.longNames) s.fileSpec = upperCase(s.fileSpec);
  run.platform.fileSystem.showLongNames(s.longNames);
  if (s.fileSpec.empty()) {
    run.platform.console.clearScreen();
    printLine(run, "Missing required parameter(s).  No infile specified.");
    showUsage(run);
  }
  if (!s.filterFile.empty() && s.filterOn && !loadFilterFile(run, s.filterFile)) showUsage(run);
  if (s.pauseLines == -1) s.pauseLines = screenPauseLines(run);
  if (s.debug) {
    printLine(run, "DEBUG: /P=" + signedNumber(s.pauseLines) +
                       " /N=" + signedNumber(flagValue(s.numberLines)) +
                       " /I=" + signedNumber(flagValue(s.ignoreCase)) +
                       " /V=" + signedNumber(flagValue(s.invert)) +
                       " /C=" + signedNumber(flagValue(s.countOnly)) +
                       " /HEADER=" + signedNumber(flagValue(s.showHeader)));
  }
}

}  // namespace trawl
