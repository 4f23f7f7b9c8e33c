/*
 * Obtains a command tail either by cutting the program name off a raw command line or by
 * rebuilding it from separate arguments, and derives an upper-cased copy from a tail.
 */
#include "platform/command_tail.h"

#include "core/blanks.h"
#include "core/upper_case.h"

namespace trawl {

std::string commandTailOf(std::string_view commandLine) {
  bool quoted = false;
  size_t end = 0;
  for (; end < commandLine.size(); ++end) {
    const char c = commandLine[end];
    if (c == '"') {
      // A quote toggles the state wherever it stands in the name, so the blank in "C:\My
      // Dir\trawl" does not end it.
      quoted = !quoted;
    } else if (!quoted && (c == ' ' || c == '\t' || (c == '/' && end > 0))) {
      break;
    }
  }
  // end is at most the size here, so a line holding just the program name gives an empty tail.
  return std::string(commandLine.substr(end));
}

std::string commandTailFromArguments(const std::vector<std::string>& arguments) {
  std::string tail;
  for (const std::string& argument : arguments) {
    tail += ' ';
    if (argument.empty() || argument.find(' ') != std::string::npos) {
      const char quote = argument.find('"') != std::string::npos ? '\'' : '"';
      tail += quote;
      tail += argument;
      tail += quote;
    } else {
      tail += argument;
    }
  }
  return tail;
}

std::string systemCopyOf(std::string_view commandTail) {
  return upperCase(trimLeadingBlanks(commandTail));
}

}  // namespace trawl
