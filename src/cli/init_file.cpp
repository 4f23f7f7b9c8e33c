#include "cli/init_file.h"

#include "search/blanks.h"
#include "search/upper_case.h"

namespace trawl {
namespace {

std::string_view cutBefore(std::string_view text, std::string_view marker) {
  return text.substr(0, text.find(marker));
}

}  // namespace

void InitSwitchCollector::add(std::string_view rawLine) {
  const std::string_view line = trimBlanks(rawLine);
  if (line.empty() || line[0] == ';' || line[0] == '\'' || line[0] == ':') return;
  if (line[0] == '[') {
    inSection_ = upperCase(line) == "[TRAWL]";
    return;
  }
  if (!inSection_ || line[0] != '/') return;
  collected_ += trimTrailingBlanks(cutBefore(cutBefore(line, "  ;"), " /*"));
  collected_ += ' ';
}

std::string collectInitSwitches(const std::vector<std::string>& lines) {
  InitSwitchCollector collector;
  for (const std::string& line : lines) collector.add(line);
  return collector.switches();
}

InitFileChoice chooseInitFile(const std::string& upperSearchText) {
  InitFileChoice choice;
  for (size_t at = upperSearchText.find("/I"); at != std::string::npos;
       at = upperSearchText.find("/I", at + 1)) {
    std::string text = upperSearchText.substr(at, upperSearchText.find(' ', at) - at);
    text = text.substr(0, text.find('='));
    if (text.find('.') != std::string::npos) {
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
