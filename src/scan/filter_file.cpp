#include "scan/filter_file.h"

#include "files/extfspec.h"
#include "files/settings_file.h"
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

FilterLineParser::FilterLineParser() {
  for (int c = 0; c < 256; ++c) result_.table[c] = static_cast<unsigned char>(c);
}

bool FilterLineParser::add(std::string_view rawLine) {
  const std::string_view line = trimBlanks(rawLine);
  if (line.empty()) return true;
  const char first = line[0];
  if (first == ':' || first == ';' || first == '\'' || first == '/') return true;
  if (first == '[') {
    inSection_ = upperCase(line) == "[TRAWL]";
    return true;
  }
  if (!inSection_) return true;
  const std::string lookup(cutBefore(cutBefore(line, " /*"), "  ;"));
  const size_t equals = lookup.find('=');
  if (equals == std::string::npos) {
    result_.errorLines = {
        "ERROR in " + lookup,
        "Missing assignment statement in character lookup table:  inchar = outstr"};
    return false;
  }
  const std::string_view sides(lookup);
  const std::string in = expandCharCodes(trimTrailingBlanks(sides.substr(0, equals)));
  const std::string out = expandCharCodes(trimLeadingBlanks(sides.substr(equals + 1)));
  if (in.size() != 1 || out.size() != 1) {
    result_.errorLines = {"ERROR in " + in,
                          "Both character lookup characters must be one character in length only."};
    return false;
  }
  result_.table[static_cast<unsigned char>(in[0])] = static_cast<unsigned char>(out[0]);
  ++result_.lookups;
  return true;
}

FilterLines parseFilterLines(const std::vector<std::string>& lines) {
  FilterLineParser parser;
  for (const std::string& line : lines) {
    if (!parser.add(line)) break;
  }
  return parser.result();
}

bool loadFilterFile(Run& run, const std::string& name) {
  FileSystem& fileSystem = run.platform.fileSystem;
  const std::string resolved = EXTFSPEC(fileSystem, name, "").text;
  if (!fileSystem.fileExists(resolved)) {
    printLine(run, "Could not find filter file: " + resolved);
    return false;
  }
  Console& console = run.platform.console;
  console.write(run.platform.clock.timeOfDay() + ": Reading " + resolved + "...");
  FilterLineParser parser;
  if (const std::unique_ptr<InputFile> file = fileSystem.openForReading(resolved)) {
    readSettingsLines(run, *file, resolved,
                      [&parser](const std::string& line) { return parser.add(line); });
  }
  const FilterLines& filter = parser.result();
  for (const std::string& error : filter.errorLines) printLine(run, error);
  if (!filter.errorLines.empty()) return false;
  run.filterTable = filter.table;
  printLine(run, signedNumber(filter.lookups) + "filters");
  return true;
}

}  // namespace trawl
