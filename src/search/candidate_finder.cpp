/*
 * Merges the next occurrences of several needles into the earliest one. Positions are kept as file
 * offsets, so they stay valid when the next call brings another window of the file. Calls are to
 * come with a from that does not go back, and restart has to run before another file.
 */
#include "search/candidate_finder.h"

#include <algorithm>

namespace trawl {

CandidateFinder::CandidateFinder(const std::vector<std::string>& needles, bool foldCase) {
  needles_.reserve(needles.size());
  for (const std::string& needle : needles) needles_.push_back({NeedleSearcher(needle, foldCase)});
}

void CandidateFinder::restart() {
  for (Needle& needle : needles_) {
    needle.foundAt = -1;
    needle.searchedTo = 0;
  }
}

int64_t CandidateFinder::find(std::string_view data, int64_t base, int64_t from) {
  const int64_t end = base + static_cast<int64_t>(data.size());
  int64_t first = -1;
  for (Needle& needle : needles_) {
    // An occurrence still at or after from is reused without a search.
    if (needle.foundAt < from) {
      needle.foundAt = -1;
      const int64_t start = std::max(from, needle.searchedTo);
      const size_t found =
          start < end ? needle.searcher.find(data, start - base) : NeedleSearcher::npos;
      if (found != NeedleSearcher::npos) {
        needle.foundAt = base + static_cast<int64_t>(found);
      } else {
        // A needle may be cut off by the end of data, so its possible starts are kept for the next
        // window: with end 100 and length 5, searching resumes at 96.
        const int64_t lastStart = end - static_cast<int64_t>(needle.searcher.length()) + 1;
        needle.searchedTo = std::max(start, lastStart);
      }
    }
    if (needle.foundAt >= 0 && (first < 0 || needle.foundAt < first)) first = needle.foundAt;
  }
  return first;
}

}  // namespace trawl
