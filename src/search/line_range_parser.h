#pragma once

namespace trawl {

struct Run;
struct Tokens;

// Reads the range specifications that follow the /LINES token at index into
// run.lineRanges, echoing each accepted range; moves index to the last token
// it consumed. False, after printing the message, when a specification is
// wrong or none was given.
bool parseLineRanges(Run& run, const Tokens& tokens, int& index);

}  // namespace trawl
