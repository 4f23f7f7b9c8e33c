/*
 * Looks for one needle by way of its rarest bytes. The constructor ranks the needle's bytes by
 * expected frequency, picks two offsets and stores the haystack bytes that can stand at each. find
 * hands a one-byte needle to memchr, tries memchr for the rarest byte alone while that pays, and
 * otherwise tests both bytes over a vector of starts, with a scalar loop for the remainder.
 * Candidates are confirmed against the full needle. The progress of the rare-byte search is kept
 * between calls, so once given up it stays given up for that searcher.
 */
#include "search/needle_searcher.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "core/upper_case.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TRAWL_X86 1
#endif

namespace trawl {
namespace {

// A rough rank of how often a byte turns up in text, logs and source code:
// higher is more common.
int byteCommonness(unsigned char c) {
  static constexpr std::string_view kByFrequency = "etaoinshrdlcumwfgypbvkjxqz";
  if (c == ' ') return 255;
  // The place in the list sets the score: e gets 250 and z gets 250 - 4 * 25 = 150. Capitals start
  // lower, E at 170 and Z at 95, so a capital ranks as rarer than its small letter.
  if (c >= 'a' && c <= 'z') return 250 - 4 * static_cast<int>(kByFrequency.find(c));
  if (c >= 'A' && c <= 'Z') return 170 - 3 * static_cast<int>(kByFrequency.find(c - 'A' + 'a'));
  if (c >= '0' && c <= '9') return 150;
  if (c == '\n' || c == '\r') return 160;
  if (c == '.' || c == ',') return 150;
  if (c == '\t') return 120;
  if (std::strchr("-_/:=\"'()", c) != nullptr) return 120;
  if (c < 32 || c == 127) return 10;
  if (c >= 128) return 30;
  return 80;
}

// The haystack bytes that stand for a needle byte: the byte itself, or when
// case is folded every byte that upper-cases to it (three at most).
struct StandIns {
  std::array<unsigned char, 3> bytes{};
  size_t count = 0;
};

StandIns standInsFor(unsigned char needleByte, bool foldCase) {
  if (!foldCase) return {{needleByte}, 1};
  static const std::array<StandIns, 256> folded = [] {
    std::array<StandIns, 256> table{};
    const auto& upper = upperCaseTable();
    // Inverts the upper-casing table by filing c under the byte it folds to. A byte that nothing
    // folds to keeps count 0, which the constructor turns into impossible_.
    for (int c = 0; c < 256; ++c) {
      StandIns& standIns = table[upper[c]];
      if (standIns.count < standIns.bytes.size()) {
        standIns.bytes[standIns.count++] = static_cast<unsigned char>(c);
      }
    }
    return table;
  }();
  return folded[needleByte];
}

// How common the haystack bytes that stand for a needle byte are together;
// a table per way of comparing, built once.
int positionCommonness(unsigned char needleByte, bool foldCase) {
  static const auto tables = [] {
    std::array<std::array<int, 256>, 2> byFolding{};
    for (const bool fold : {false, true}) {
      for (int c = 0; c < 256; ++c) {
        const StandIns standIns = standInsFor(static_cast<unsigned char>(c), fold);
        for (size_t i = 0; i < standIns.count; ++i) {
          byFolding[fold][c] += byteCommonness(standIns.bytes[i]);
        }
      }
    }
    return byFolding;
  }();
  return tables[foldCase][needleByte];
}

// The offsets of the rarest needle byte and of the next rarest, which is a
// different byte value where the needle has one. Neighbouring bytes of text
// go together more often than bytes further apart, so a neighbour counts as
// somewhat more common.
std::pair<size_t, size_t> rarestOffsets(std::string_view needle, bool foldCase) {
  const auto scoreAt = [&](size_t i) { return positionCommonness(needle[i], foldCase); };
  size_t first = 0;
  // Reads the first byte, so the needle must not be empty; both callers test for that.
  int firstScore = scoreAt(0);
  for (size_t i = 1; i < needle.size(); ++i) {
    const int score = scoreAt(i);
    if (score < firstScore) {
      first = i;
      firstScore = score;
    }
  }
  size_t second = first;
  int secondScore = 0;
  for (size_t i = 0; i < needle.size(); ++i) {
    if (i == first) continue;
    const size_t distance = i > first ? i - first : first - i;
    // The 1000 outweighs any sum of three scores, so a repeat of the first byte is taken only when
    // the needle has no other value. In "Zq7" the scores are 95, 154 and 150: Z is first, q rises
    // to 214 as its neighbour, and 7 becomes second.
    const int score =
        scoreAt(i) + (needle[i] == needle[first] ? 1000 : 0) + (distance == 1 ? 60 : 0);
    // second still equal to first means nothing is chosen yet. For a one-byte needle it stays so,
    // and both offsets are 0.
    if (second == first || score < secondScore) {
      second = i;
      secondScore = score;
    }
  }
  return {first, second};
}

// What one search needs, shared by the vector loops.
struct SearchPlan {
  // The pointers are borrowed from the NeedleSearcher, so a plan is good only for the length of
  // one find.
  const unsigned char* needle;
  size_t length;
  size_t first;
  size_t second;
  const unsigned char* firstBytes;   // 3 entries
  const unsigned char* secondBytes;  // 3 entries
};

template <bool Fold>
bool matchesAt(const SearchPlan& plan, const unsigned char* start) {
  // The needle is compared as it stands, and only the haystack byte goes through the table; this
  // is why a folded needle must be upper case beforehand. The caller must leave length readable
  // bytes at start.
  if constexpr (Fold) {
    const auto& table = upperCaseTable();
    for (size_t i = 0; i < plan.length; ++i) {
      if (table[start[i]] != plan.needle[i]) return false;
    }
    return true;
  } else {
    return std::memcmp(start, plan.needle, plan.length) == 0;
  }
}

bool inSet(const unsigned char* set, unsigned char c) {
  return c == set[0] || c == set[1] || c == set[2];
}

template <bool Fold>
size_t findScalar(const SearchPlan& plan, const unsigned char* hay, size_t k, size_t lastStart) {
  // Takes starts k to lastStart inclusive. A k already past lastStart gives npos, which the
  // callers rely on when nothing is left over.
  for (; k <= lastStart; ++k) {
    if (!inSet(plan.firstBytes, hay[k + plan.first])) continue;
    if (matchesAt<Fold>(plan, hay + k)) return k;
  }
  return NeedleSearcher::npos;
}

#if TRAWL_X86
template <bool Fold>
size_t findSse2(const SearchPlan& plan, const unsigned char* hay, size_t k, size_t lastStart) {
  const __m128i a0 = _mm_set1_epi8(static_cast<char>(plan.firstBytes[0]));
  const __m128i a1 = _mm_set1_epi8(static_cast<char>(plan.firstBytes[1]));
  const __m128i a2 = _mm_set1_epi8(static_cast<char>(plan.firstBytes[2]));
  const __m128i b0 = _mm_set1_epi8(static_cast<char>(plan.secondBytes[0]));
  const __m128i b1 = _mm_set1_epi8(static_cast<char>(plan.secondBytes[1]));
  const __m128i b2 = _mm_set1_epi8(static_cast<char>(plan.secondBytes[2]));
  // Sixteen starts need k + 15 to be a valid start. As both offsets are less than the length, the
  // two loads then end inside the haystack. With lastStart 20, one round covers starts 0 to 15 and
  // the scalar loop takes 16 to 20.
  for (; k + 15 <= lastStart; k += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + k + plan.first));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + k + plan.second));
    __m128i ex = _mm_cmpeq_epi8(x, a0);
    __m128i ey = _mm_cmpeq_epi8(y, b0);
    if constexpr (Fold) {
      ex = _mm_or_si128(ex, _mm_or_si128(_mm_cmpeq_epi8(x, a1), _mm_cmpeq_epi8(x, a2)));
      ey = _mm_or_si128(ey, _mm_or_si128(_mm_cmpeq_epi8(y, b1), _mm_cmpeq_epi8(y, b2)));
    }
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(ex, ey)));
    while (mask != 0) {
      // The lowest set bit is the earliest start, so candidates are checked from left to right and
      // the first match is the first occurrence.
      const size_t start = k + static_cast<size_t>(__builtin_ctz(mask));
      if (matchesAt<Fold>(plan, hay + start)) return start;
      mask &= mask - 1;
    }
  }
  return findScalar<Fold>(plan, hay, k, lastStart);
}

// The target attribute allows AVX2 code in a build for plainer processors, so this may run only
// when the level is kAvx2. The candidates lambda is a function of its own and needs the attribute
// too.
template <bool Fold>
__attribute__((target("avx2"))) size_t findAvx2(const SearchPlan& plan, const unsigned char* hay,
                                                size_t k, size_t lastStart) {
  const __m256i a0 = _mm256_set1_epi8(static_cast<char>(plan.firstBytes[0]));
  const __m256i a1 = _mm256_set1_epi8(static_cast<char>(plan.firstBytes[1]));
  const __m256i a2 = _mm256_set1_epi8(static_cast<char>(plan.firstBytes[2]));
  const __m256i b0 = _mm256_set1_epi8(static_cast<char>(plan.secondBytes[0]));
  const __m256i b1 = _mm256_set1_epi8(static_cast<char>(plan.secondBytes[1]));
  const __m256i b2 = _mm256_set1_epi8(static_cast<char>(plan.secondBytes[2]));
  // Bit i: both chosen bytes agree for the start at + i.
  const auto candidates = [&](size_t at) __attribute__((target("avx2"))) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(hay + at + plan.first));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(hay + at + plan.second));
    __m256i ex = _mm256_cmpeq_epi8(x, a0);
    __m256i ey = _mm256_cmpeq_epi8(y, b0);
    if constexpr (Fold) {
      ex = _mm256_or_si256(ex, _mm256_or_si256(_mm256_cmpeq_epi8(x, a1), _mm256_cmpeq_epi8(x, a2)));
      ey = _mm256_or_si256(ey, _mm256_or_si256(_mm256_cmpeq_epi8(y, b1), _mm256_cmpeq_epi8(y, b2)));
    }
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(ex, ey)));
  };
  const auto verify = [&](size_t at, uint32_t mask) {
    for (; mask != 0; mask &= mask - 1) {
      const size_t start = at + static_cast<size_t>(__builtin_ctz(mask));
      if (matchesAt<Fold>(plan, hay + start)) return start;
    }
    return NeedleSearcher::npos;
  };
  // Four vectors at a time, with one test for the usual case of no candidate.
  for (; k + 127 <= lastStart; k += 128) {
    const uint32_t masks[4] = {candidates(k), candidates(k + 32), candidates(k + 64),
                               candidates(k + 96)};
    if ((masks[0] | masks[1] | masks[2] | masks[3]) == 0) continue;
    // The masks are checked in order of position, so that an earlier occurrence is not passed over
    // for a later one.
    for (size_t part = 0; part < 4; ++part) {
      const size_t found = verify(k + 32 * part, masks[part]);
      if (found != NeedleSearcher::npos) return found;
    }
  }
  for (; k + 31 <= lastStart; k += 32) {
    if (const size_t found = verify(k, candidates(k)); found != NeedleSearcher::npos) return found;
  }
  // At most 31 starts are left here, too few for a whole vector.
  return findScalar<Fold>(plan, hay, k, lastStart);
}
#endif

template <bool Fold>
size_t findWith(const SearchPlan& plan, VectorLevel level, const unsigned char* hay, size_t k,
                size_t lastStart) {
#if TRAWL_X86
  if (level == VectorLevel::kAvx2) return findAvx2<Fold>(plan, hay, k, lastStart);
  if (level == VectorLevel::kSse2) return findSse2<Fold>(plan, hay, k, lastStart);
#else
  (void)level;
#endif
  return findScalar<Fold>(plan, hay, k, lastStart);
}

void fillSet(std::array<unsigned char, 3>& slots, const StandIns& standIns) {
  for (size_t i = 0; i < slots.size(); ++i)
    slots[i] = standIns.bytes[std::min(i, standIns.count - 1)];
}

// The rarest byte alone is given up when more than one in this many bytes
// scanned is a false candidate, after this many bytes.
constexpr int64_t kBytesPerMiss = 512;
// Even if every byte scanned is a miss, 129 misses are needed: 129 * 512 = 66048 exceeds 129 +
// 65536, while 128 * 512 does not exceed 128 + 65536.
constexpr int64_t kMissGrace = 64 * 1024;

// While the rarest byte is rare, memchr for it alone outruns the pair test.
// When it turns out common here, the search goes over to the pair test for
// good and this returns where that is to go on.
template <bool Fold>
size_t findByRareByte(const SearchPlan& plan, const unsigned char* hay, size_t from,
                      size_t lastStart, RareByteProgress& progress) {
  const unsigned char rare = plan.firstBytes[0];
  const unsigned char* next = hay + from + plan.first;
  // One past the place of the rare byte in the last possible start, so a byte found before it
  // leaves room for the whole needle.
  const unsigned char* end = hay + lastStart + plan.first + 1;
  while (next < end) {
    const auto* found =
        static_cast<const unsigned char*>(std::memchr(next, rare, static_cast<size_t>(end - next)));
    if (!found) {
      progress.scanned += end - next;
      return NeedleSearcher::npos;
    }
    progress.scanned += found + 1 - next;
    const size_t start = static_cast<size_t>(found - hay) - plan.first;
    if (matchesAt<Fold>(plan, hay + start)) return start;
    next = found + 1;
    ++progress.misses;
    if (progress.misses * kBytesPerMiss > progress.scanned + kMissGrace) {
      progress.alone = false;
      // This start has been ruled out, so the pair test goes on from the next. The value is no
      // hit: the caller must look at progress.alone to tell the two apart.
      return start + 1;
    }
  }
  return NeedleSearcher::npos;
}

}  // namespace

NeedleSearcher::NeedleSearcher(std::string_view needle, bool foldCase, VectorLevel level)
    : needle_(needle), foldCase_(foldCase), level_(level) {
  if (needle_.empty()) return;
  std::tie(first_, second_) = rarestOffsets(needle_, foldCase_);
  const StandIns firstBytes = standInsFor(needle_[first_], foldCase_);
  const StandIns secondBytes = standInsFor(needle_[second_], foldCase_);
  impossible_ = firstBytes.count == 0 || secondBytes.count == 0;
  if (impossible_) return;
  fillSet(firstSet_, firstBytes);
  fillSet(secondSet_, secondBytes);
  rareByte_.alone = firstBytes.count == 1 && length() > 1;
}

size_t NeedleSearcher::find(std::string_view haystack, size_t from) const {
  const size_t size = haystack.size();
  const size_t length = needle_.size();
  if (length == 0) return from < size ? from : npos;
  // The size test comes before the subtraction, which would wrap for a haystack shorter than the
  // needle.
  if (impossible_ || size < length || from > size - length) return npos;
  const auto* hay = reinterpret_cast<const unsigned char*>(haystack.data());
  if (length == 1 && !foldCase_) {
    const void* found = std::memchr(hay + from, needle_[0], size - from);
    return found ? static_cast<size_t>(static_cast<const unsigned char*>(found) - hay) : npos;
  }
  const SearchPlan plan{reinterpret_cast<const unsigned char*>(needle_.data()),
                        length,
                        first_,
                        second_,
                        firstSet_.data(),
                        secondSet_.data()};
  const size_t lastStart = size - length;
  if (rareByte_.alone) {
    const size_t found = foldCase_ ? findByRareByte<true>(plan, hay, from, lastStart, rareByte_)
                                   : findByRareByte<false>(plan, hay, from, lastStart, rareByte_);
    // Still alone means found is a real answer, a hit or npos. Otherwise it is where to go on,
    // possibly one past lastStart, which findWith answers with npos.
    if (rareByte_.alone) return found;
    from = found;
  }
  return foldCase_ ? findWith<true>(plan, level_, hay, from, lastStart)
                   : findWith<false>(plan, level_, hay, from, lastStart);
}

int needleCommonness(std::string_view needle, bool foldCase) {
  // Larger than any sum of two scores, so an empty needle ranks as the most common. Unfolded,
  // "the" scores 222 + 246 = 468 and "Zq7" 95 + 150 = 245.
  if (needle.empty()) return 1 << 20;
  const auto [first, second] = rarestOffsets(needle, foldCase);
  return positionCommonness(needle[first], foldCase) + positionCommonness(needle[second], foldCase);
}

}  // namespace trawl
