#pragma once

#include <string_view>

namespace trawl {

struct Run;

// The two ways a file's lines reach the evaluation: every line in turn, or,
// where every hit must hold one of the needles the expression names, only
// the lines that hold one, the lines between them taken in bulk. Both give
// the same output; the second is the one a run takes.
enum class ScanPath { kEveryLine, kCandidateLines };

// Searches one selected file: the header when every file gets one, the
// lines through the evaluation (only those in the line ranges, reading no
// further than the highest range line), the count line of /C; adds the
// file's hits to totalHits. name is the file's name as the output shows it.
// Returns -1 to go on with the next file, 0 to stop (Escape was pressed).
int scanFile(Run& run, std::string_view name);
int scanFile(Run& run, std::string_view name, ScanPath path);

}  // namespace trawl
