#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trawl {

// The command tail in a whole command line as the process received it: what
// follows the program name, with its leading blank. The program name ends at
// the first blank or tab outside double quotes, or before a '/' that follows
// it directly ("trawl/N x" has the tail "/N x", as at the DOS prompt).
std::string commandTailOf(std::string_view commandLine);

// Joins arguments into a command tail: a blank before each, and an argument
// that is empty or holds a blank wrapped in double quotes, or in single quotes
// when it holds a double quote.
std::string commandTailFromArguments(const std::vector<std::string>& arguments);

// The system's copy of a command tail: leading blanks dropped, upper-cased by
// the same rule as the typed tail, so that the two always agree.
std::string systemCopyOf(std::string_view commandTail);

}  // namespace trawl
