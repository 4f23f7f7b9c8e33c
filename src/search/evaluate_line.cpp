/*
 * Passes each line through the matcher and prints the hits by way of pagedPrint. The run's
 * fileHits is both the count and the sign that the header is still to be written, so it has to be
 * 0 when a file begins.
 */
#include "search/evaluate_line.h"

#include <charconv>

#include "app/run.h"
#include "scan/paged_output.h"

namespace trawl {

LineEvaluator::LineEvaluator(const Run& run)
    : matcher_(run.searchItems, run.settings.ignoreCase, run.settings.invert) {}

void LineEvaluator::evaluateLine(Run& run, std::string_view line, std::string_view name) {
  if (matcher_.isHit(line)) writeHit(run, line, name);
}

void LineEvaluator::writeHit(Run& run, std::string_view line, std::string_view name) {
  const RunSettings& settings = run.settings;
  Counters& counters = run.counters;
  // This test must come before the count goes up, or the first hit would not be seen as the first.
  if (settings.showHeader && !settings.showEmpty && counters.fileHits == 0) {
    pagedPrint(run, "");
    if (!settings.countOnly) pagedPrint(run, "--------- " + std::string(name));
  }
  ++counters.fileHits;
  if (settings.countOnly) return;
  if (!settings.numberLines) {
    pagedPrint(run, line);
    return;
  }
  // A 64-bit number takes at most 20 characters, sign included, so the conversion has room.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, counters.lineNumber).ptr;
  numbered_.assign("[");
  numbered_.append(digits, end);
  numbered_.append("]");
  numbered_.append(line);
  pagedPrint(run, numbered_);
}

}  // namespace trawl
