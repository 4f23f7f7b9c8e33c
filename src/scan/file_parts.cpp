#include "scan/file_parts.h"

#include <algorithm>
#include <string>

#include "scan/line_reader.h"

namespace trawl {
namespace {

// How far behind each place a cut is looked for.
constexpr int64_t kSearchBytes = 4096;

}  // namespace

std::optional<FileParts> cutIntoParts(InputFile& file, int64_t partBytes) {
  if (!file.readsAtOffsets()) return std::nullopt;
  const int64_t length = static_cast<int64_t>(file.length());
  const int64_t firstBlock = std::min(length, LineReader::kBlockSize);
  std::string bytes(static_cast<size_t>(std::max(firstBlock, kSearchBytes + 2)), '\0');
  if (firstBlock == 0 || file.readAt(0, {bytes.data(), static_cast<size_t>(firstBlock)}) !=
                             static_cast<size_t>(firstBlock)) {
    return std::nullopt;
  }
  FileParts cut;
  cut.eolKind = endOfLineKindOf({bytes.data(), static_cast<size_t>(firstBlock)});
  const char eolChar = endOfLineByte(cut.eolKind);
  const int64_t eolLength = endOfLineLength(cut.eolKind);
  // A byte of the kind with none of the kind in the eolLength - 1 bytes
  // before it ends a line wherever the lines before it were cut.
  const int64_t lookBack = eolLength - 1;
  int64_t begin = 0;
  for (int64_t place = partBytes; place < length; place = std::max(place + partBytes, begin + 1)) {
    const int64_t from = place - lookBack;
    const int64_t size = std::min(kSearchBytes + lookBack, length - from);
    if (file.readAt(from, {bytes.data(), static_cast<size_t>(size)}) != static_cast<size_t>(size)) {
      return std::nullopt;
    }
    int64_t clear = 0;  // bytes before i without the kind's byte
    for (int64_t i = 0; i < size; ++i) {
      if (bytes[i] != eolChar) {
        ++clear;
        continue;
      }
      const int64_t lineStart = from + i + eolLength;
      const bool ends = clear >= lookBack && from + i >= place;
      clear = 0;
      if (!ends || lineStart >= length || lineStart % LineReader::kBlockSize == 0) continue;
      cut.parts.push_back({begin, lineStart});
      begin = lineStart;
      break;
    }
  }
  if (cut.parts.empty()) return std::nullopt;
  cut.parts.push_back({begin, INT64_MAX});
  return cut;
}

}  // namespace trawl
