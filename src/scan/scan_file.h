#pragma once

#include <string_view>

#include "scan/scan_lines.h"

namespace trawl {

struct Run;

// Searches the selected files of a run, one after another. What stays the
// same from file to file (the reader's buffer, the compiled expression's
// searchers and what they learn about the text) is made once.
class FileScanner {
 public:
  explicit FileScanner(Run& run, ScanPath path = ScanPath::kCandidateLines);

  // Searches one selected file: the header when every file gets one, the
  // lines through the evaluation (only those in the line ranges, reading no
  // further than the highest range line), the count line of /C; adds the
  // file's hits to totalHits. name is the file's name as the output shows
  // it. Returns -1 to go on with the next file, 0 to stop (Escape was
  // pressed).
  int scanFile(std::string_view name);

 private:
  Run& run_;
  LineScanner lines_;
};

}  // namespace trawl
