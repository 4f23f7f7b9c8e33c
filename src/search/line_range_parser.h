#pragma once

#include <string>

namespace trawl {

struct Run;
struct Tokens;

// Reads the range specifications that follow the /LINES token at index into
// run.lineRanges, echoing each accepted range; moves index to the last token
// it consumed. Returns the message that the run is abandoned for when a
// specification is wrong or none was given, and nothing on success.
std::string parseLineRanges(Run& run, const Tokens& tokens, int& index);

}  // namespace trawl
