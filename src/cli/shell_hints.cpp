#include "cli/shell_hints.h"

#include <string>
#include <vector>

#include "app/run.h"
#include "search/upper_case.h"

namespace trawl {
namespace {

bool isOperatorOrParenthesis(const std::string& token) {
  const std::string upper = upperCase(token);
  return upper == "AND" || upper == "OR" || upper == "XOR" || upper == "NOT" || upper == "(" ||
         upper == ")";
}

void writeHint(Run& run, std::string_view text) {
  run.platform.console.writeErrorLine("trawl: hint: " + std::string(text));
}

}  // namespace

void writeShellHints(Run& run, const Tokens& tokens, int lastToken) {
  FileSystem& fileSystem = run.platform.fileSystem;
  std::vector<std::string> fileNames;
  for (int i = 1; i < lastToken && fileNames.size() < 2; ++i) {
    const std::string& token = tokens.tokens[i];
    if (token.empty() || (token[0] == '/' && !tokens.quoted(i))) continue;
    if (isOperatorOrParenthesis(token)) continue;
    if (fileSystem.fileExists(token) || fileSystem.directoryExists(token)) {
      fileNames.push_back(token);
    }
  }
  if (fileNames.size() == 2) {
    writeHint(run, "the search items " + fileNames[0] + " and " + fileNames[1] +
                       " name files here: if the shell expanded a wildcard, quote it ('*.txt')");
  }
  if (lastToken < 1) return;
  const std::string& spec = tokens.tokens[lastToken];
  if (spec.empty() || spec[0] != '/' || tokens.quoted(lastToken)) return;
  const std::string withDrive = run.platform.process.drivePathOfHostPath(spec);
  if (!withDrive.empty()) {
    writeHint(run, spec + " is read as a switch: write the file as " + withDrive);
  }
}

void writeLateSwitchHint(Run& run, std::string_view token) {
  writeHint(run, std::string(token) + " is searched for as text here: put switches first");
}

}  // namespace trawl
