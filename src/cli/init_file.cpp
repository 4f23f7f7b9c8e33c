#include "cli/init_file.h"

#include "search/upper_case.h"

namespace trawl {
namespace {

std::string trimBlanks(const std::string& text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

std::string cutBefore(const std::string& text, const char* marker) {
  const size_t at = text.find(marker);
  return at == std::string::npos ? text : text.substr(0, at);
}

}  // namespace

std::string collectInitSwitches(const std::vector<std::string>& lines) {
  std::string collected;
  bool inSection = true;
  for (const std::string& raw : lines) {
    const std::string line = trimBlanks(raw);
    if (line.empty() || line[0] == ';' || line[0] == '\'' || line[0] == ':') continue;
    if (line[0] == '[') {
      inSection = upperCase(line) == "[TRAWL]";
      continue;
    }
    if (!inSection || line[0] != '/') continue;
    collected += trimBlanks(cutBefore(cutBefore(line, "  ;"), " /*")) + " ";
  }
  return collected;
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
