#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "search/vector_level.h"

namespace trawl {

// How a search for the rarest needle byte alone has gone: it is kept up
// while that byte proves rare in the haystacks searched.
struct RareByteProgress {
  bool alone = false;
  int64_t scanned = 0;
  int64_t misses = 0;
};

// Finds one needle in byte strings. It tests two of the needle's rarest bytes
// at a time over a whole vector of starting positions and compares the full
// needle only where both agree, so it moves through ordinary text at memory
// speed. With foldCase the haystack is read through the upper-casing table
// and the needle must already be upper case. The vector tests use the
// instruction set of level, one the processor runs.
class NeedleSearcher {
 public:
  static constexpr size_t npos = std::string_view::npos;

  NeedleSearcher(std::string_view needle, bool foldCase, VectorLevel level = hostVectorLevel());

  // The offset of the first occurrence that begins at or after from; npos
  // when there is none. An empty needle is found at from when from lies
  // within the haystack.
  size_t find(std::string_view haystack, size_t from = 0) const;

  size_t length() const { return needle_.size(); }

 private:
  std::string needle_;
  bool foldCase_;
  bool impossible_ = false;  // a needle byte that no haystack byte folds to
  VectorLevel level_;
  size_t first_ = 0;   // offset of the rarest needle byte
  size_t second_ = 0;  // offset of the next rarest
  // The haystack bytes that stand for those two needle bytes (up to three
  // when case is folded), the last one repeated to fill the slots.
  std::array<unsigned char, 3> firstSet_{};
  std::array<unsigned char, 3> secondSet_{};
  mutable RareByteProgress rareByte_;
};

// How often the needle's rarest bytes are to be expected in ordinary text;
// lower means rarer. Used to choose which of several needles to look for.
int needleCommonness(std::string_view needle, bool foldCase);

}  // namespace trawl
