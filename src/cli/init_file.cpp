#include "cli/init_file.h"

#include "core/blanks.h"
#include "core/upper_case.h"

namespace trawl {
namespace {

std::string_view cutBefore(std::string_view text, std::string_view marker) {
  return text.substr(0, text.find(marker));
}

}  // namespace

std::string collectInitSwitches(const std::vector<std::string>& lines) {
  std::string collected;
  bool inSection = true;
  for (const std::string& raw : lines) {
    const std::string_view line = trimBlanks(raw);
    if (line.empty() || line[0] == ';' || line[0] == '\'' || line[0] == ':') continue;
    if (line[0] == '[') {
      inSection = upperCase(line) == "[TRAWL]";
      continue;
    }
    if (!inSection || line[0] != '/') continue;
    collected += std::string(trimTrailingBlanks(cutBefore(cutBefore(line, "  ;"), " /*"))) + " ";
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
