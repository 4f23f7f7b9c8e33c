#pragma once

#include <functional>
#include <string_view>

namespace trawl {

struct Run;

// What is done with each selected file, given its full name in the view:
// answers -1 to go on, 0 to stop the run.
using FileAction = std::function<int(std::string_view fullName)>;

// Selects the files of the run's file specification and hands each to the
// action at the moment the directory search yields it: a plain or wildcard
// specification, "@listfile" or a parenthesised list, with every
// subdirectory depth first under /S, by the attribute masks of the run.
// Writes a note when a top-level specification selects nothing. Returns -1
// when the enumeration went through, 0 when the action stopped it. A missing
// list file ends the run on the usage screen.
int enumerateSpec(Run& run, std::string_view fileSpec, const FileAction& action);

}  // namespace trawl
