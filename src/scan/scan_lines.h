#pragma once

#include <optional>
#include <string_view>

#include "core/run_settings.h"
#include "scan/file_parts.h"
#include "scan/file_sink.h"
#include "scan/line_reader.h"
#include "search/candidate_finder.h"
#include "search/line_matcher.h"
#include "search/query.h"

namespace trawl {

class InputFile;

// The two ways a file's lines reach the evaluation: every line in turn, or,
// where every hit must hold one of the needles the expression names, only
// the lines that hold one, the lines between them taken in bulk. Both give
// the same output; the second is the one a run takes.
enum class ScanPath { kEveryLine, kCandidateLines };

// What the lines of every file of a run go through, made once for the run:
// the reader and its buffer, the evaluation, and the needle search where
// the path given takes candidate lines (every line is taken when the
// expression names no needles or line ranges are set).
class LineScanner {
 public:
  LineScanner(const RunSettings& settings, const Query& query, const ReaderServices& services,
              const std::optional<TranslationTable>& filterTable, ScanPath path);

  // Reads the lines of an open file, evaluates them and hands the hits to
  // the sink. Returns the reader's last result.
  int scanLines(InputFile& file, FileSink& sink);
  // The same for a part of a file, cut by cutIntoParts, read by offset;
  // eolKind is the file's. Gives the number of lines read in lineCount
  // (where lines are numbered, or every line is taken). The expression is
  // one that parts can be scanned for: no line ranges, no filter.
  int scanPart(InputFile& file, FileSink& sink, const FilePart& part, int eolKind,
               int64_t& lineCount);

 private:
  const RunSettings& settings_;
  const LineRanges& ranges_;
  LineReader reader_;
  LineMatcher matcher_;
  std::optional<CandidateFinder> finder_;
  // The length of the needle an expression of one test anywhere in the line
  // looks for; 0 for every other expression.
  int64_t provingLength_ = 0;
};

}  // namespace trawl
