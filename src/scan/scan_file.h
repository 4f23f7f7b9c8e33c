#pragma once

#include <optional>
#include <string_view>

#include "core/flow.h"
#include "core/run_settings.h"
#include "platform/file_system.h"
#include "scan/file_parts.h"
#include "scan/file_sink.h"
#include "scan/scan_lines.h"
#include "search/query.h"

namespace trawl {

// Searches the selected files of a run, one after another. What stays the
// same from file to file (the reader's buffer, the compiled expression's
// searchers and what they learn about the text) is made once.
class FileScanner {
 public:
  FileScanner(const RunSettings& settings, const Query& query, FileSystem& fileSystem,
              const ReaderServices& services, const std::optional<TranslationTable>& filterTable,
              ScanPath path = ScanPath::kCandidateLines);

  // Searches one selected file and tells the sink what it finds: the file's
  // start, the hits among the lines (only those in the line ranges, reading
  // no further than the highest range line), the messages, the end. name is
  // the file's name as the output shows it. Stops when Escape was pressed.
  Flow scanFile(std::string_view name, FileSink& sink);
  // The same for a file opened already (null when it could not be opened),
  // so that the opening and the scan can happen on different threads.
  Flow scanOpenedFile(std::string_view name, InputFile* file, FileSink& sink);
  // One of the parts of an open file cut by cutIntoParts: tells the sink the
  // file's start with the first part, the hits of the part, numbered from
  // the part's start, and no end. Returns the reader's last result (positive
  // when the part ended at its end) and the part's line count.
  int scanPart(std::string_view name, InputFile& file, const FileParts& cut, size_t index,
               FileSink& sink, int64_t& lineCount);

 private:
  // The scan after the file's start was told.
  Flow scanFrom(InputFile* file, FileSink& sink);

  FileSystem& fileSystem_;
  LineScanner lines_;
};

}  // namespace trawl
