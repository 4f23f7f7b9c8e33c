#include "scan/filter_file.h"

#include "core/blanks.h"
#include "core/fixed_field.h"
#include "files/dos_text_reader.h"
#include "files/extfspec.h"
#include "files/program_section.h"
#include "search/char_codes.h"

namespace trawl {

FilterLines parseFilterLines(const std::vector<std::string>& lines) {
  FilterLines result;
  for (int c = 0; c < 256; ++c) result.table[c] = static_cast<unsigned char>(c);
  for (const std::string_view lookup : programSectionLines(lines)) {
    if (lookup[0] == '/') continue;
    const size_t equals = lookup.find('=');
    if (equals == std::string::npos) {
      result.errorLines = {
          "ERROR in " + std::string(lookup),
          "Missing assignment statement in character lookup table:  inchar = outstr"};
      return result;
    }
    const std::string in = expandCharCodes(trimTrailingBlanks(lookup.substr(0, equals)));
    const std::string out = expandCharCodes(trimLeadingBlanks(lookup.substr(equals + 1)));
    if (in.size() != 1 || out.size() != 1) {
      result.errorLines = {
          "ERROR in " + in,
          "Both character lookup characters must be one character in length only."};
      return result;
    }
    result.table[static_cast<unsigned char>(in[0])] = static_cast<unsigned char>(out[0]);
    ++result.lookups;
  }
  return result;
}

TranslationTable loadFilterFile(FileSystem& fileSystem, const Clock& clock, Output& output,
                                UsageExit& usage, const std::string& name) {
  const std::string resolved = EXTFSPEC(fileSystem, name, "").text;
  if (!fileSystem.fileExists(resolved)) usage.failWith("Could not find filter file: " + resolved);
  output.print(clock.timeOfDay() + ": Reading " + resolved + "...");
  const std::optional<std::vector<std::string>> lines = readDosTextLines(fileSystem, resolved);
  const FilterLines filter = parseFilterLines(lines.value_or(std::vector<std::string>{}));
  if (!filter.errorLines.empty()) {
    for (size_t i = 0; i + 1 < filter.errorLines.size(); ++i)
      output.printLine(filter.errorLines[i]);
    usage.failWith(filter.errorLines.back());
  }
  output.printLine(signedNumber(filter.lookups) + "filters");
  return filter.table;
}

}  // namespace trawl
