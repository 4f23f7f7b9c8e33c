#pragma once

#include <string_view>

#include "scan/scan_file.h"

namespace trawl {

struct Run;
class InputFile;

// Reads the lines of an open file and hands them to the evaluation along
// the path given (every line, when the expression names no needles or line
// ranges are set). Returns the reader's last result.
int scanLines(Run& run, InputFile& file, std::string_view name, ScanPath path);

}  // namespace trawl
