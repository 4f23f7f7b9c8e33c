#include "scan/scan_file.h"

#include <string>

#include "app/run.h"
#include "scan/paged_output.h"

namespace trawl {

FileScanner::FileScanner(Run& run, ScanPath path) : run_(run), lines_(run, path) {}

int FileScanner::scanFile(std::string_view name) {
  const RunSettings& settings = run_.settings;
  Counters& counters = run_.counters;
  const std::string header = "--------- " + std::string(name);
  if (settings.showHeader && settings.showEmpty) {
    pagedPrint(run_, "");
    if (!settings.countOnly) pagedPrint(run_, header);
  }
  const std::unique_ptr<InputFile> file = run_.platform.fileSystem.openForReading(name);
  counters.lineNumber = 0;
  counters.fileHits = 0;
  int result = kEmptyFile;
  if (file) {
    result = lines_.scanLines(*file, name);
  } else {
    // Not a regular file, or it could not be opened: handled as an empty file.
    printLine(run_, "Cannot open file.  Skipping...");
  }
  if (result == kEscapePressed) return 0;
  if (settings.countOnly && (counters.fileHits > 0 || settings.showEmpty)) {
    pagedPrint(run_, header + ": " + std::to_string(counters.fileHits));
  }
  counters.totalHits += counters.fileHits;
  run_.platform.console.flushToScreen();
  return -1;
}

}  // namespace trawl
