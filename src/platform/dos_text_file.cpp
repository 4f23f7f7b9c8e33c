/*
 * Loads a settings file whole and then splits it, so a CR LF pair or the end byte is found
 * regardless of where the read blocks fall.
 */
#include "platform/dos_text_file.h"

#include <array>

#include "platform/file_system.h"

namespace trawl {

std::vector<std::string> splitDosTextLines(std::string_view content) {
  content = content.substr(0, content.find('\x1A'));
  std::vector<std::string> lines;
  size_t start = 0;
  // A final line end adds no empty line, but blank lines inside are kept: "A\n" gives one line,
  // "A\n\nB" gives three.
  while (start < content.size()) {
    const size_t end = content.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(content.substr(start));
      break;
    }
    lines.emplace_back(content.substr(start, end - start));
    start = end + 1;
    // Without this step the LF of a CR LF pair would count as another, empty line.
    if (content[end] == '\r' && start < content.size() && content[start] == '\n') ++start;
  }
  return lines;
}

std::optional<std::vector<std::string>> readDosTextFile(FileSystem& fileSystem,
                                                        std::string_view dosName) {
  const std::unique_ptr<InputFile> file = fileSystem.openForReading(dosName);
  if (!file) return std::nullopt;
  std::string content;
  std::array<char, 1 << 16> block;
  while (const size_t count = file->read(block)) content.append(block.data(), count);
  return splitDosTextLines(content);
}

}  // namespace trawl
