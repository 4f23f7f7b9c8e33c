/*
 * Collects switch lines from an initialization file, picks the file that the parameters ask for
 * and turns unquoted commas in a value into equal signs.
 */
#include "cli/init_file.h"

#include "files/program_section.h"

namespace trawl {

void InitSwitchCollector::add(std::string_view rawLine) {
  const std::optional<std::string_view> line = section_.take(rawLine);
  if (!line || (*line)[0] != '/') return;
  collected_ += *line;
  collected_ += ' ';
}

InitFileChoice chooseInitFile(const std::string& upperSearchText) {
  InitFileChoice choice;
  for (size_t at = upperSearchText.find("/I"); at != std::string::npos;
       at = upperSearchText.find("/I", at + 1)) {
    // Without a later blank, npos minus at still exceeds the rest, so substr takes everything to
    // the end.
    std::string text = upperSearchText.substr(at, upperSearchText.find(' ', at) - at);
    text = text.substr(0, text.find('='));
    if (text.find('.') != std::string::npos) {
      // "/IMY.INI=X" was cut to "/IMY.INI" above and names MY.INI here.
      choice = {false, text.substr(2)};
    } else if (text == "/INULL" || text == "/INUL:") {
      choice = {true, std::nullopt};
    }
  }
  return choice;
}

std::string applyCommaRule(const std::string& value) {
  std::string result = value;
  bool insideQuotes = false;
  for (char& c : result) {
    if (c == '"') insideQuotes = !insideQuotes;
    if (c == ',' && !insideQuotes) c = '=';
  }
  return result;
}

}  // namespace trawl
