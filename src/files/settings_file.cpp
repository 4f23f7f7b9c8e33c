/*
 * Feeds lines to a callback until it declines or the reader stops, then asks the reader why it
 * stopped: an overlong line ends the run, while a read error is reported and control returns to
 * the caller.
 */
#include "files/settings_file.h"

#include <cstdint>

#include "core/output.h"
#include "core/run_end.h"
#include "files/dos_text_reader.h"

namespace trawl {

void readSettingsLines(InputFile& file, std::string_view dosName, Output& output,
                       const std::function<bool(const std::string& line)>& take) {
  DosTextReader reader(file);
  std::string line;
  int64_t lineNumber = 0;
  while (reader.nextLine(line)) {
    ++lineNumber;
    if (!take(line)) return;
  }
  const std::string prefix = "trawl: " + std::string(dosName) + ": ";
  if (reader.lineTooLong()) {
    output.errorLine(prefix + "line " + std::to_string(lineNumber + 1) + " is longer than " +
                         std::to_string(DosTextReader::kLineLimit) + " bytes",
                     ErrorWhen::kAlways);
    endRun(255);
  }
  if (const std::string error = reader.readError(); !error.empty()) {
    output.printLine("Read error.  Skipping rest of file...");
    output.errorLine(prefix + error, ErrorWhen::kAlways);
  }
}

}  // namespace trawl
