/*
 * Looks through the tokens for signs that a POSIX shell altered the command line and writes hints
 * about them to standard error. It checks the search items against the file system and the file
 * specification against the host's paths. The tokens are only read.
 */
#include "cli/shell_hints.h"

#include <string>
#include <vector>

#include "core/upper_case.h"

namespace trawl {
namespace {

bool isOperatorOrParenthesis(const std::string& token) {
  const std::string upper = upperCase(token);
  return upper == "AND" || upper == "OR" || upper == "XOR" || upper == "NOT" || upper == "(" ||
         upper == ")";
}

void writeHint(Output& output, std::string_view text) {
  output.errorLine("trawl: hint: " + std::string(text), ErrorWhen::kAlways);
}

}  // namespace

void writeShellHints(const Tokens& tokens, int lastToken, Platform& platform, Output& output) {
  FileSystem& fileSystem = platform.fileSystem;
  std::vector<std::string> fileNames;
  // The last token is left out because it is the file specification. Two names are enough, so the
  // file system is not asked further.
  for (int i = 1; i < lastToken && fileNames.size() < 2; ++i) {
    const std::string& token = tokens.tokens[i];
    if (token.empty() || (token[0] == '/' && !tokens.quoted(i))) continue;
    if (isOperatorOrParenthesis(token)) continue;
    if (fileSystem.fileExists(token) || fileSystem.directoryExists(token)) {
      fileNames.push_back(token);
    }
  }
  if (fileNames.size() == 2) {
    writeHint(output, "the search items " + fileNames[0] + " and " + fileNames[1] +
                          " name files here: if the shell expanded a wildcard, quote it ('*.txt')");
  }
  // Without tokens lastToken is 0, and tokens[0] is no token but the left-over text.
  if (lastToken < 1) return;
  const std::string& spec = tokens.tokens[lastToken];
  if (spec.empty() || spec[0] != '/' || tokens.quoted(lastToken)) return;
  const std::string withDrive = platform.process.drivePathOfHostPath(spec);
  if (!withDrive.empty()) {
    writeHint(output, spec + " is read as a switch: write the file as " + withDrive);
  }
}

void writeLateSwitchHint(Output& output, std::string_view token) {
  writeHint(output, std::string(token) + " is searched for as text here: put switches first");
}

}  // namespace trawl
