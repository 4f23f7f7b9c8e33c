#pragma once

#include <cstdint>
#include <string_view>

namespace trawl {

// What the scan of one file reports, in the order it finds it. The scan only
// finds; the sink decides what is printed. One sink per file could keep what
// it is told until the files before it are printed, so that files scanned at
// once still print in the order of a scan one after another.
class FileSink {
 public:
  virtual ~FileSink() = default;
  // The file's scan begins; name is the file's name as headers show it.
  virtual void beginFile(std::string_view name) = 0;
  // A line that is a hit, and its number in the file where lines are
  // numbered.
  virtual void hit(std::string_view line, int64_t lineNumber) = 0;
  // A message of the scan about the file (it cannot be opened, is empty,
  // holds a line too long, Escape was pressed).
  virtual void note(std::string_view text) = 0;
  // The host's words for the error that cut the file's scan short (a read
  // error), after the note that said so.
  virtual void hostError(std::string_view error) = 0;
  // The file's scan has ended; stopped when Escape ended the run's scan.
  virtual void endFile(bool stopped) = 0;
};

}  // namespace trawl
