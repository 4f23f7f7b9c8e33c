/*
 * Builds the byte translation table from a filter file. loadFilterFile resolves the name and feeds
 * each line to a FilterLineParser, which changes the table or leaves error lines behind. The
 * parser's result is looked at only after reading, so the errors are reported in one place.
 */
#include "scan/filter_file.h"

#include "core/blanks.h"
#include "core/fixed_field.h"
#include "files/extfspec.h"
#include "files/settings_file.h"
#include "search/char_codes.h"

namespace trawl {

FilterLineParser::FilterLineParser() {
  // Bytes that no lookup names stay as they are.
  for (int c = 0; c < 256; ++c) result_.table[c] = static_cast<unsigned char>(c);
}

bool FilterLineParser::add(std::string_view rawLine) {
  const std::optional<std::string_view> line = section_.take(rawLine);
  // Lines the section does not take and those starting with '/' are passed over as good.
  if (!line || (*line)[0] == '/') return true;
  const std::string_view lookup = *line;
  // The first '=' divides the line, so a later one belongs to the right side.
  const size_t equals = lookup.find('=');
  if (equals == std::string::npos) {
    result_.errorLines = {
        "ERROR in " + std::string(lookup),
        "Missing assignment statement in character lookup table:  inchar = outstr"};
    return false;
  }
  // Blanks are trimmed before the codes are expanded, so a blank meant as the character itself
  // survives only when written as a code.
  const std::string in = expandCharCodes(trimTrailingBlanks(lookup.substr(0, equals)));
  const std::string out = expandCharCodes(trimLeadingBlanks(lookup.substr(equals + 1)));
  if (in.size() != 1 || out.size() != 1) {
    result_.errorLines = {"ERROR in " + in,
                          "Both character lookup characters must be one character in length only."};
    return false;
  }
  // The casts keep bytes from 128 up from becoming negative indexes where char is signed. A later
  // lookup of the same character replaces the earlier one, yet both are counted.
  result_.table[static_cast<unsigned char>(in[0])] = static_cast<unsigned char>(out[0]);
  ++result_.lookups;
  return true;
}

TranslationTable loadFilterFile(FileSystem& fileSystem, const Clock& clock, Output& output,
                                UsageExit& usage, const std::string& name) {
  const std::string resolved = EXTFSPEC(fileSystem, name, "").text;
  if (!fileSystem.fileExists(resolved)) usage.failWith("Could not find filter file: " + resolved);
  output.print(clock.timeOfDay() + ": Reading " + resolved + "...");
  FilterLineParser parser;
  if (const std::unique_ptr<InputFile> file = fileSystem.openForReading(resolved)) {
    readSettingsLines(*file, resolved, output,
                      [&parser](const std::string& line) { return parser.add(line); });
  }
  const FilterLines& filter = parser.result();
  if (!filter.errorLines.empty()) {
    // Stops before the last line, which failWith shows as its message: of two error lines, one is
    // printed here.
    for (size_t i = 0; i + 1 < filter.errorLines.size(); ++i)
      output.printLine(filter.errorLines[i]);
    usage.failWith(filter.errorLines.back());
  }
  output.printLine(signedNumber(filter.lookups) + "filters");
  return filter.table;
}

}  // namespace trawl
