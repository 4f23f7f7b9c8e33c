#include "cli/switch_pass.h"

#include <algorithm>
#include <string>

#include "cli/line_range_parser.h"
#include "cli/parse_integer.h"
#include "cli/shell_hints.h"
#include "core/fixed_field.h"
#include "core/upper_case.h"
#include "files/attr_spec.h"
#include "scan/filter_file.h"
#include "search/expression_compiler.h"

namespace trawl {
namespace {

bool beginsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The pass's state: what it writes and what it writes with.
struct SwitchPass {
  RunSettings& s;
  Query& query;
  Output& output;
  UsageExit& usage;
};

// Applies the switch at index by the switch table; a token that is no switch
// and no part of the expression is the file specification.
// sw is the token upper-cased.
void applySwitch(SwitchPass& pass, const Tokens& tokens, int& index, const std::string& sw,
                 bool& expressionMode) {
  RunSettings& s = pass.s;
  const std::string& token = tokens.tokens[index];
  if (beginsWith(sw, "/ATTR=")) {
    const std::optional<AttrMasks> masks = parseAttrSpec(sw.substr(6));
    if (!masks) pass.usage.failWith(kInvalidAttrMessage);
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
    parseLineRanges(tokens, index, pass.query.lineRanges, pass.output, pass.usage);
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
    pass.usage.failWith("Unexpected parameter \"" + token + "\"");
  } else {
    s.fileSpec = token;
  }
}

// Whether an upper-cased token is a switch of the table above, told apart
// from text that only begins with '/'.
bool namesSwitch(const std::string& sw) {
  static constexpr std::string_view kNames[] = {
      "/C",      "/-C",      "/COLOR", "/-MONO", "/DEBUG", "/EMPTY", "/-EMPTY", "/ENV", "/-ENV",
      "/FILTER", "/-FILTER", "/I",     "/-I",    "/IN",    "/INULL", "/INUL:",  "/Q",   "/MONO",
      "/-COLOR", "/N",       "/-N",    "/P",     "/PAUSE", "/-P",    "/-PAUSE", "/S",   "/-S",
      "/V",      "/-V",      "/W",     "/W0",    "/-W",    "/LFN",   "/-LFN"};
  static constexpr std::string_view kPrefixes[] = {"/ATTR=", "/FILTER=", "/HEAD", "/-HEAD",
                                                   "/LINES"};
  for (const std::string_view name : kNames) {
    if (sw == name) return true;
  }
  for (const std::string_view prefix : kPrefixes) {
    if (beginsWith(sw, prefix)) return true;
  }
  return sw.size() > 2 && beginsWith(sw, "/P") &&
         sw.find_first_not_of("0123456789", 2) == std::string::npos;
}

// The line count of one screen for /P.
int screenPauseLines(const Console& console) {
  const int rows = console.screenRows();
  // A smaller terminal pauses before a line would scroll out of sight.
  if (rows < 25) return std::max(1, rows - 1);
  if (rows == 25 || rows == 43 || rows == 49 || rows == 50) return rows - 1;
  return 24;
}

}  // namespace

SwitchPassResult runSwitchPass(const Tokens& tokens, RunSettings& s, Platform& platform,
                               Output& output, UsageExit& usage) {
  SwitchPassResult result;
  Query& query = result.query;
  SwitchPass pass{s, query, output, usage};
  ExpressionCompiler compiler(query.searchItems, usage);
  int lastToken = 0;
  while (lastToken < kMaxTokens && !tokens.tokens[lastToken + 1].empty()) ++lastToken;
  writeShellHints(tokens, lastToken, platform, output);
  bool expressionMode = false;
  // Set when /IN begins the expression: text that looks like a switch is
  // then meant as text.
  bool expressionByIn = false;
  for (int i = 1; i < kMaxTokens; ++i) {
    const std::string& token = tokens.tokens[i];
    if (tokens.tokens[i + 1].empty()) {
      expressionMode = false;
    } else if (token.empty() || token[0] != '/' || tokens.quoted(i)) {
      expressionMode = true;
    }
    if (s.debug && !token.empty()) output.printLine(tokenEchoLine(i, token));
    const std::string sw = upperCase(token);
    if (sw.empty()) continue;
    if (sw == "/?" || sw == "/HELP") {
      platform.console.clearScreen();
      usage.show();
    }
    if (expressionMode) {
      if (!expressionByIn && !tokens.quoted(i) && namesSwitch(sw)) {
        writeLateSwitchHint(output, token);
      }
      compiler.addExpressionToken(token, tokens.tokens[i - 1]);
      continue;
    }
    applySwitch(pass, tokens, i, sw, expressionMode);
    expressionByIn = expressionMode;
  }

  if (query.searchItems.itemCount() == 0) usage.failWith("Could not find a search term");
  compiler.finishExpression(s.debug ? &output : nullptr);
  if (s.ignoreCase) compiler.foldItemCase();
  // The 8.3 view reads the specification upper-cased; the long-name view
  // keeps the letter case typed, which its names show.
  if (!s.longNames) s.fileSpec = upperCase(s.fileSpec);
  platform.fileSystem.showLongNames(s.longNames);
  if (s.fileSpec.empty()) {
    platform.console.clearScreen();
    usage.failWith("Missing required parameter(s).  No infile specified.");
  }
  if (!s.filterFile.empty() && s.filterOn) {
    result.filterTable =
        loadFilterFile(platform.fileSystem, platform.clock, output, usage, s.filterFile);
  }
  if (s.pauseLines == -1) s.pauseLines = screenPauseLines(platform.console);
  if (s.debug) {
    output.printLine("DEBUG: /P=" + signedNumber(s.pauseLines) +
                     " /N=" + signedNumber(flagValue(s.numberLines)) +
                     " /I=" + signedNumber(flagValue(s.ignoreCase)) +
                     " /V=" + signedNumber(flagValue(s.invert)) +
                     " /C=" + signedNumber(flagValue(s.countOnly)) +
                     " /HEADER=" + signedNumber(flagValue(s.showHeader)));
  }
  return result;
}

}  // namespace trawl
