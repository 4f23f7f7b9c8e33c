#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/file_system.h"

namespace trawl {

// A part of a file that is scanned by itself: from the line start begin to
// the line start end (INT64_MAX for the last part, which reads to the end).
struct FilePart {
  int64_t begin = 0;
  int64_t end = INT64_MAX;
};

// A file cut into parts, and its end-of-line kind, from its first block.
struct FileParts {
  int eolKind = 0;
  std::vector<FilePart> parts;
};

// Cuts a file that is read by offset into parts of about partBytes each, so
// that the parts scanned one by one give the lines, results and messages of
// one pass over the file: each cut lies behind an end-of-line sequence that
// no sequence before it covers, and not on a multiple of the reader's block
// size, where the window of one pass stands otherwise than a part's. A place
// without such a cut near it is passed by. Nothing when the file is read
// otherwise, does not give the bytes looked at, or gets no cut.
std::optional<FileParts> cutIntoParts(InputFile& file, int64_t partBytes);

}  // namespace trawl
