#include "files/dos_text_reader.h"

namespace trawl {

int DosTextReader::peekByte() {
  if (ended_) return -1;
  if (position_ == filled_) {
    filled_ = file_.read(buffer_);
    position_ = 0;
  }
  const int c = filled_ == 0 ? -1 : static_cast<unsigned char>(buffer_[position_]);
  if (c == -1 || c == 26) ended_ = true;
  return ended_ ? -1 : c;
}

int DosTextReader::nextByte() {
  const int c = peekByte();
  if (c != -1) ++position_;
  return c;
}

bool DosTextReader::nextLine(std::string& line) {
  line.clear();
  int c = nextByte();
  if (c == -1) return false;
  while (c != -1 && c != '\n' && c != '\r') {
    line += static_cast<char>(c);
    c = nextByte();
  }
  if (c == '\r' && peekByte() == '\n') nextByte();
  return true;
}

std::optional<std::vector<std::string>> readDosTextLines(FileSystem& fileSystem,
                                                         std::string_view dosName) {
  const std::unique_ptr<InputFile> file = fileSystem.openForReading(dosName);
  if (!file) return std::nullopt;
  DosTextReader reader(*file);
  std::vector<std::string> lines;
  for (std::string line; reader.nextLine(line);) lines.push_back(line);
  return lines;
}

}  // namespace trawl
