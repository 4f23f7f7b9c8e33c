#pragma once

#include <cstdint>
#include <string_view>

#include "pseudo_random.h"
#include "scan/line_reader.h"

namespace trawl {

// Takes lines from a started reader as the candidate scan does: jumps to the
// line holding an offset that the sequence picks in the lookahead and reads that
// line, or passes over the whole lookahead and reads more. Each line read is
// handed to take with its number; lineCount ends as the number of lines the
// reader went through. Returns the reader's last result.
template <typename Take>
int walkLinesInBulk(LineReader& reader, Lcg& pick, const Take& take, int64_t& lineCount) {
  lineCount = 0;
  std::string_view line;
  const auto readOne = [&] {
    const int result = reader.readNextLine(line);
    if (result > 0) take(++lineCount, line);
    return result;
  };
  int result = reader.beginLines();
  while (result > 0) {
    const std::string_view data = reader.lookahead();
    const int64_t from = reader.position();
    const int64_t end = from + static_cast<int64_t>(data.size());
    if (!data.empty() && pick.below(3) != 0) {
      const int64_t target = reader.lineStartAtOrBefore(from + pick.below(data.size() + 1));
      result = reader.skipLinesTo(target, &lineCount);
      if (result > 0) result = readOne();
      continue;
    }
    result = reader.skipLinesTo(reader.lineStartAtOrBefore(end), &lineCount);
    if (result <= 0) break;
    if (reader.position() + static_cast<int64_t>(reader.lookahead().size()) > end) continue;
    if (reader.extendLookahead()) continue;
    result = readOne();
  }
  return result;
}

}  // namespace trawl
