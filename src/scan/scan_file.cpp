#include "scan/scan_file.h"

#include <memory>

namespace trawl {

FileScanner::FileScanner(const RunSettings& settings, const Query& query, FileSystem& fileSystem,
                         const ReaderServices& services,
                         const std::optional<TranslationTable>& filterTable, ScanPath path)
    : fileSystem_(fileSystem), lines_(settings, query, services, filterTable, path) {}

Flow FileScanner::scanFile(std::string_view name, FileSink& sink) {
  sink.beginFile(name);
  const std::unique_ptr<InputFile> file = fileSystem_.openForReading(name);
  return scanFrom(file.get(), sink);
}

Flow FileScanner::scanOpenedFile(std::string_view name, InputFile* file, FileSink& sink) {
  sink.beginFile(name);
  return scanFrom(file, sink);
}

int FileScanner::scanPart(std::string_view name, InputFile& file, const FileParts& cut,
                          size_t index, FileSink& sink, int64_t& lineCount) {
  if (index == 0) sink.beginFile(name);
  return lines_.scanPart(file, sink, cut.parts[index], cut.eolKind, lineCount);
}

Flow FileScanner::scanFrom(InputFile* file, FileSink& sink) {
  int result = kEmptyFile;
  if (file) {
    result = lines_.scanLines(*file, sink);
    // The reader has told the sink; the host's words for the error follow.
    if (result == kReadError) sink.hostError(file->readError());
  } else {
    // Not a regular file, or it could not be opened: handled as an empty file.
    sink.note("Cannot open file.  Skipping...");
  }
  const bool stopped = result == kEscapePressed;
  sink.endFile(stopped);
  return stopped ? Flow::kStop : Flow::kGoOn;
}

}  // namespace trawl
