#include "scan/scan_file.h"

#include <string>

#include "app/run.h"
#include "scan/line_reader.h"
#include "scan/paged_output.h"
#include "scan/scan_lines.h"

namespace trawl {

int scanFile(Run& run, std::string_view name) {
  return scanFile(run, name, ScanPath::kCandidateLines);
}

int scanFile(Run& run, std::string_view name, ScanPath path) {
  const RunSettings& settings = run.settings;
  Counters& counters = run.counters;
  const std::string header = "--------- " + std::string(name);
  if (settings.showHeader && settings.showEmpty) {
    pagedPrint(run, "");
    if (!settings.countOnly) pagedPrint(run, header);
  }
  const std::unique_ptr<InputFile> file = run.platform.fileSystem.openForReading(name);
  counters.lineNumber = 0;
  counters.fileHits = 0;
  int result = kEmptyFile;
  if (file) {
    result = scanLines(run, *file, name, path);
  } else {
    // Not a regular file, or it could not be opened: handled as an empty file.
    printLine(run, "Cannot open file.  Skipping...");
  }
  if (result == kEscapePressed) return 0;
  if (settings.countOnly && (counters.fileHits > 0 || settings.showEmpty)) {
    pagedPrint(run, header + ": " + std::to_string(counters.fileHits));
  }
  counters.totalHits += counters.fileHits;
  return -1;
}

}  // namespace trawl
