#pragma once

#include <string>
#include <string_view>

#include "search/line_matcher.h"

namespace trawl {

struct Run;

// Decides whether a line of a file is a hit and writes what the run asks for:
// the deferred file header, the line plain or numbered; counts the hit in
// fileHits. One per file scan; it keeps its buffers, so no line allocates.
class LineEvaluator {
 public:
  explicit LineEvaluator(const Run& run);

  // Runs the expression over the line (as the reader delivered it) and, on
  // a hit, writes it. name is the file's name as headers show it.
  void evaluateLine(Run& run, std::string_view line, std::string_view name);

  // Counts and writes a line already known to be a hit.
  void writeHit(Run& run, std::string_view line, std::string_view name);

 private:
  LineMatcher matcher_;
  std::string numbered_;
};

}  // namespace trawl
