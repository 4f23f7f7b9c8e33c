#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/needle_searcher.h"

namespace trawl {

// Finds, in the bytes of a file as they come, the next occurrence of any of
// a set of needles. Each needle remembers its next occurrence and how far it
// has looked, so every byte is searched once per needle however often the
// caller asks. Offsets count from the start of the file.
class CandidateFinder {
 public:
  CandidateFinder(const std::vector<std::string>& needles, bool foldCase);

  // Forgets the occurrences found, for the bytes of the next file. What the
  // searchers have learnt about the text is kept.
  void restart();

  // The first occurrence that begins at or after from; data holds the file's
  // bytes from offset base on and must reach past from. -1 when no needle
  // begins in data at or after from.
  int64_t find(std::string_view data, int64_t base, int64_t from);

 private:
  struct Needle {
    NeedleSearcher searcher;
    int64_t foundAt = -1;    // the next occurrence, when one is known
    int64_t searchedTo = 0;  // no occurrence begins before this, beyond foundAt
  };
  std::vector<Needle> needles_;
};

}  // namespace trawl
