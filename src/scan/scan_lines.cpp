#include "scan/scan_lines.h"

#include "search/candidate_needles.h"

namespace trawl {
namespace {

// The lines of one file on their way to the sink: the line number, and the
// evaluation, which calls the sink only for a hit.
struct FileLines {
  LineReader& reader;
  LineMatcher& matcher;
  FileSink& sink;
  int64_t lineNumber = 0;

  void evaluate(std::string_view line) {
    if (matcher.isHit(line)) sink.hit(line, lineNumber);
  }
};

int scanEveryLine(FileLines& file) {
  std::string_view line;
  int result = file.reader.readNextLine(line);
  for (; result > 0; result = file.reader.readNextLine(line)) {
    ++file.lineNumber;
    file.evaluate(line);
  }
  return result;
}

// Every line up to the line start end.
int scanEveryLineTo(FileLines& file, int64_t end) {
  std::string_view line;
  int result = file.reader.beginLines();
  while (result > 0 && file.reader.position() < end) {
    result = file.reader.readNextLine(line);
    if (result <= 0) break;
    ++file.lineNumber;
    file.evaluate(line);
  }
  return result;
}

// Stops after reading the first line beyond the highest range line.
int scanLineRanges(FileLines& file, const LineRanges& ranges) {
  LineReader& reader = file.reader;
  int64_t& lineNumber = file.lineNumber;
  std::string_view line;
  int result = reader.readNextLine(line);
  for (; result > 0; result = reader.readNextLine(line)) {
    ++lineNumber;
    if (lineNumber > ranges.highestRangeLine) break;
    if (ranges.contains(lineNumber)) file.evaluate(line);
  }
  return result;
}

// Looks for the needles over all the bytes read and evaluates only the
// lines that hold one. The lines between hold none, so none of them is a
// hit, or under /V every one is. When provingLength is set, the expression
// is one test for a needle of that length anywhere in the line, so a line
// that holds the occurrence found is a hit without being evaluated. Stops
// at the line start end.
int scanCandidateLines(FileLines& file, const RunSettings& settings, CandidateFinder& finder,
                       int64_t provingLength, int64_t end) {
  LineReader& reader = file.reader;
  FileSink& sink = file.sink;
  int result = reader.beginLines();
  if (result <= 0) return result;
  int64_t& lineNumber = file.lineNumber;
  const bool invert = settings.invert;
  // Line numbers show only in numbered hits; otherwise lines passed over
  // in bulk are not counted.
  const bool numbered = settings.numberLines;
  std::string_view line;

  const auto passLinesBefore = [&](int64_t target) {
    if (!invert) return reader.skipLinesTo(target, numbered ? &lineNumber : nullptr);
    int passed = result;
    while (passed > 0 && reader.position() < target) {
      passed = reader.readNextLine(line);
      if (passed <= 0) break;
      ++lineNumber;
      sink.hit(line, lineNumber);
    }
    return passed;
  };
  const auto evaluateNextLine = [&] {
    const int taken = reader.readNextLine(line);
    if (taken > 0) {
      ++lineNumber;
      file.evaluate(line);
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
        sink.hit(line, lineNumber);
      } else {
        file.evaluate(line);
      }
    }
    return taken;
  };

  for (;;) {
    const int64_t from = reader.position();
    if (from >= end) return result;
    std::string_view data = reader.lookahead();
    if (static_cast<int64_t>(data.size()) > end - from) data = data.substr(0, end - from);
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
    if (searchedEnd == end && reader.position() < end) {
      // end is no line start: the line across it is taken, so that the scan
      // cannot stand still.
      result = evaluateNextLine();
      if (result <= 0) return result;
      continue;
    }
    // Passing the lines may have read more already.
    if (reader.position() + static_cast<int64_t>(reader.lookahead().size()) > searchedEnd) continue;
    if (reader.extendLookahead()) continue;
    if (reader.lookaheadReachesEnd()) {
      // What is left is at most a last line without an end of line.
      while ((result = reader.readNextLine(line)) > 0) {
        ++lineNumber;
        if (invert) sink.hit(line, lineNumber);
      }
      return result;
    }
    // One line fills the whole buffer: take it as it comes.
    result = evaluateNextLine();
    if (result <= 0) return result;
  }
}

}  // namespace

LineScanner::LineScanner(const RunSettings& settings, const Query& query,
                         const ReaderServices& services,
                         const std::optional<TranslationTable>& filterTable, ScanPath path)
    : settings_(settings),
      ranges_(query.lineRanges),
      reader_(services, filterTable),
      matcher_(query.searchItems, settings.ignoreCase, settings.invert) {
  if (path != ScanPath::kCandidateLines || !ranges_.ranges.empty()) return;
  const bool ignoreCase = settings.ignoreCase;
  const SearchItems& items = query.searchItems;
  if (const auto needles = candidateNeedles(items, ignoreCase)) {
    finder_.emplace(*needles, ignoreCase);
  }
  if (items.itemCount() == 1 && items.record(1).Cond == kStringTest && items.record(1).Pos <= 0 &&
      !settings.invert) {
    provingLength_ = static_cast<int64_t>(items.record(1).text.size());
  }
}

int LineScanner::scanLines(InputFile& file, FileSink& sink) {
  reader_.startReading(file, settings_.filterOn, sink);
  FileLines lines{reader_, matcher_, sink};
  if (!ranges_.ranges.empty()) return scanLineRanges(lines, ranges_);
  if (finder_) {
    finder_->restart();
    return scanCandidateLines(lines, settings_, *finder_, provingLength_, INT64_MAX);
  }
  return scanEveryLine(lines);
}

int LineScanner::scanPart(InputFile& file, FileSink& sink, const FilePart& part, int eolKind,
                          int64_t& lineCount) {
  reader_.startPart(file, sink, part, eolKind);
  FileLines lines{reader_, matcher_, sink};
  int result = 0;
  if (finder_) {
    finder_->restart();
    result = scanCandidateLines(lines, settings_, *finder_, provingLength_, part.end);
  } else {
    result = scanEveryLineTo(lines, part.end);
  }
  lineCount = lines.lineNumber;
  return result;
}

}  // namespace trawl
