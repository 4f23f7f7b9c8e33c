#include "files/settings_file.h"

#include <cstdint>

#include "app/run.h"
#include "app/run_end.h"
#include "files/dos_text_reader.h"
#include "scan/paged_output.h"

namespace trawl {

void readSettingsLines(Run& run, InputFile& file, std::string_view dosName,
                       const std::function<bool(const std::string& line)>& take) {
  DosTextReader reader(file);
  std::string line;
  int64_t lineNumber = 0;
  while (reader.nextLine(line)) {
    ++lineNumber;
    if (!take(line)) return;
  }
  if (reader.lineTooLong()) {
    writeHostError(run, dosName,
                   "line " + std::to_string(lineNumber + 1) + " is longer than " +
                       std::to_string(DosTextReader::kLineLimit) + " bytes");
    endRun(run, 255);
  }
  if (const std::string error = reader.readError(); !error.empty()) {
    printLine(run, "Read error.  Skipping rest of file...");
    writeHostError(run, dosName, error);
  }
}

}  // namespace trawl
