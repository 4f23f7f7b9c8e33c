#include "scan/scan_lines.h"

#include "app/run.h"
#include "search/candidate_needles.h"

namespace trawl {
namespace {

int scanEveryLine(Run& run, LineReader& reader, LineEvaluator& evaluator, std::string_view name) {
  std::string_view line;
  int result = reader.readNextLine(line);
  for (; result > 0; result = reader.readNextLine(line)) {
    ++run.counters.lineNumber;
    evaluator.evaluateLine(run, line, name);
  }
  return result;
}

// Stops after reading the first line beyond the highest range line.
int scanLineRanges(Run& run, LineReader& reader, LineEvaluator& evaluator, std::string_view name) {
  const LineRanges& ranges = run.lineRanges;
  int64_t& lineNumber = run.counters.lineNumber;
  std::string_view line;
  int result = reader.readNextLine(line);
  for (; result > 0; result = reader.readNextLine(line)) {
    ++lineNumber;
    if (lineNumber > ranges.highestRangeLine) break;
    if (ranges.contains(lineNumber)) evaluator.evaluateLine(run, line, name);
  }
  return result;
}

// Looks for the needles over all the bytes read and evaluates only the
// lines that hold one. The lines between hold none, so none of them is a
// hit, or under /V every one is. When provingLength is set, the expression
// is one test for a needle of that length anywhere in the line, so a line
// that holds the occurrence found is a hit without being evaluated.
int scanCandidateLines(Run& run, LineReader& reader, LineEvaluator& evaluator,
                       CandidateFinder& finder, int64_t provingLength, std::string_view name) {
  int result = reader.beginLines();
  if (result <= 0) return result;
  int64_t& lineNumber = run.counters.lineNumber;
  const bool invert = run.settings.invert;
  // Line numbers show only in numbered hits; otherwise lines passed over
  // in bulk are not counted.
  const bool numbered = run.settings.numberLines;
  std::string_view line;

  const auto passLinesBefore = [&](int64_t target) {
    if (!invert) return reader.skipLinesTo(target, numbered ? &lineNumber : nullptr);
    int passed = result;
    while (passed > 0 && reader.position() < target) {
      passed = reader.readNextLine(line);
      if (passed <= 0) break;
      ++lineNumber;
      evaluator.writeHit(run, line, name);
    }
    return passed;
  };
  const auto evaluateNextLine = [&] {
    const int taken = reader.readNextLine(line);
    if (taken > 0) {
      ++lineNumber;
      evaluator.evaluateLine(run, line, name);
    }
    return taken;
  };
  const auto takeLineHolding = [&](int64_t hit) {
    if (provingLength == 0) return evaluateNextLine();
    const int64_t start = reader.position();
    const int taken = reader.readNextLine(line);
    if (taken > 0) {
      ++lineNumber;
      // An occurrence that reaches into the end of the line (its end-of-line
      // bytes, a dropped end-of-file mark) is not in the line.
      if (hit + provingLength <= start + static_cast<int64_t>(line.size())) {
        evaluator.writeHit(run, line, name);
      } else {
        evaluator.evaluateLine(run, line, name);
      }
    }
    return taken;
  };

  for (;;) {
    const std::string_view data = reader.lookahead();
    const int64_t from = reader.position();
    const int64_t hit = data.empty() ? -1 : finder.find(data, from, from);
    if (hit >= 0) {
      result = passLinesBefore(reader.lineStartAtOrBefore(hit));
      if (result > 0) result = takeLineHolding(hit);
      if (result <= 0) return result;
      continue;
    }
    const int64_t searchedEnd = from + static_cast<int64_t>(data.size());
    result = passLinesBefore(reader.lineStartAtOrBefore(searchedEnd));
    if (result <= 0) return result;
    // Passing the lines may have read more already.
    if (reader.position() + static_cast<int64_t>(reader.lookahead().size()) > searchedEnd) continue;
    if (reader.extendLookahead()) continue;
    if (reader.lookaheadReachesEnd()) {
      // What is left is at most a last line without an end of line.
      while ((result = reader.readNextLine(line)) > 0) {
        ++lineNumber;
        if (invert) evaluator.writeHit(run, line, name);
      }
      return result;
    }
    // One line fills the whole buffer: take it as it comes.
    result = evaluateNextLine();
    if (result <= 0) return result;
  }
}

}  // namespace

LineScanner::LineScanner(Run& run, ScanPath path) : run_(run), reader_(run), evaluator_(run) {
  if (path != ScanPath::kCandidateLines || !run.lineRanges.ranges.empty()) return;
  const bool ignoreCase = run.settings.ignoreCase;
  if (const auto needles = candidateNeedles(run.searchItems, ignoreCase)) {
    finder_.emplace(*needles, ignoreCase);
  }
  const SearchItems& items = run.searchItems;
  if (items.itemCount() == 1 && items.record(1).Cond == kStringTest && items.record(1).Pos <= 0 &&
      !run.settings.invert) {
    provingLength_ = static_cast<int64_t>(items.record(1).text.size());
  }
}

int LineScanner::scanLines(InputFile& file, std::string_view name) {
  reader_.startReading(file, run_.settings.filterOn);
  if (!run_.lineRanges.ranges.empty()) return scanLineRanges(run_, reader_, evaluator_, name);
  if (finder_) {
    finder_->restart();
    return scanCandidateLines(run_, reader_, evaluator_, *finder_, provingLength_, name);
  }
  return scanEveryLine(run_, reader_, evaluator_, name);
}

}  // namespace trawl
