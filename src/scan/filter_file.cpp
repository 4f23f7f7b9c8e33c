#include "scan/filter_file.h"

#include "files/dos_text_reader.h"
#include "files/extfspec.h"
#include "scan/paged_output.h"
#include "search/blanks.h"
#include "search/char_codes.h"
#include "search/fixed_field.h"
#include "search/upper_case.h"

namespace trawl {
namespace {

// The text before the first occurrence of marker, less its trailing blanks.
std::string_view cutBefore(std::string_view text, std::string_view marker) {
  return trimTrailingBlanks(text.substr(0, text.find(marker)));
}

}  // namespace

FilterLines parseFilterLines(const std::vector<std::string>& lines) {
  FilterLines result;
  for (int c = 0; c < 256; ++c) result.table[c] = static_cast<unsigned char>(c);
  bool inSection = true;
  for (const std::string& raw : lines) {
    const std::string_view line = trimBlanks(raw);
    if (line.empty()) continue;
    const char first = line[0];
    if (first == ':' || first == ';' || first == '\'' || first == '/') continue;
    if (first == '[') {
      inSection = upperCase(line) == "[TRAWL]";
      continue;
    }
    if (!inSection) continue;
    const std::string lookup(cutBefore(cutBefore(line, " /*"), "  ;"));
    const size_t equals = lookup.find('=');
    if (equals == std::string::npos) {
      result.errorLines = {
          "ERROR in " + lookup,
          "Missing assignment statement in character lookup table:  inchar = outstr"};
      return result;
    }
    const std::string_view sides(lookup);
    const std::string in = expandCharCodes(trimTrailingBlanks(sides.substr(0, equals)));
    const std::string out = expandCharCodes(trimLeadingBlanks(sides.substr(equals + 1)));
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

std::string loadFilterFile(Run& run, const std::string& name) {
  FileSystem& fileSystem = run.platform.fileSystem;
  const std::string resolved = EXTFSPEC(fileSystem, name, "").text;
  if (!fileSystem.fileExists(resolved)) {
    return "Could not find filter file: " + resolved;
  }
  Console& console = run.platform.console;
  console.write(run.platform.clock.timeOfDay() + ": Reading " + resolved + "...");
  const std::optional<std::vector<std::string>> lines = readDosTextLines(fileSystem, resolved);
  const FilterLines filter = parseFilterLines(lines.value_or(std::vector<std::string>{}));
  if (!filter.errorLines.empty()) {
    for (size_t i = 0; i + 1 < filter.errorLines.size(); ++i) printLine(run, filter.errorLines[i]);
    return filter.errorLines.back();
  }
  run.filterTable = filter.table;
  printLine(run, signedNumber(filter.lookups) + "filters");
  return {};
}

}  // namespace trawl
