/*
 * Counts a byte value in a span and finds the last place it stands. countByte picks a routine by
 * the level it is given; the vector routines take whole blocks and leave the remaining bytes to
 * the scalar count, so the total is the same whichever runs. Builds for other processors have the
 * scalar count alone.
 */
#include "search/byte_search.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TRAWL_X86 1
#endif

namespace trawl {
namespace {

uint64_t countByteScalar(const unsigned char* data, size_t size, unsigned char value) {
  uint64_t count = 0;
  for (size_t i = 0; i < size; ++i) count += data[i] == value;
  return count;
}

#if TRAWL_X86
// Counts in 8-bit lanes for up to 255 blocks, then adds the lanes up.
__attribute__((target("avx2"))) uint64_t countByteAvx2(const unsigned char* data, size_t size,
                                                       unsigned char value) {
  const __m256i needle = _mm256_set1_epi8(static_cast<char>(value));
  const __m256i zero = _mm256_setzero_si256();
  __m256i total = zero;
  size_t i = 0;
  while (i + 32 <= size) {
    __m256i lanes = zero;
    // A lane grows by at most 1 per block, so 255 blocks are the most it can take; a 256th match
    // would wrap it to 0.
    const size_t blocks = std::min<size_t>((size - i) / 32, 255);
    for (size_t b = 0; b < blocks; ++b, i += 32) {
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
      // An equal byte compares as 0xFF, which is -1 in the lane, so subtracting the result adds 1.
      lanes = _mm256_sub_epi8(lanes, _mm256_cmpeq_epi8(bytes, needle));
    }
    // The sum of differences from zero adds each group of eight lanes into a 64-bit part, at most
    // 8 * 255 = 2040 a round.
    total = _mm256_add_epi64(total, _mm256_sad_epu8(lanes, zero));
  }
  alignas(32) uint64_t parts[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(parts), total);
  // Fewer than 32 bytes are left from i on: of 70 bytes, two blocks cover 64 and the scalar count
  // takes 6.
  return parts[0] + parts[1] + parts[2] + parts[3] + countByteScalar(data + i, size - i, value);
}

// The same scheme as the AVX2 count, with blocks of 16 bytes and two 64-bit parts to add at the
// end.
uint64_t countByteSse2(const unsigned char* data, size_t size, unsigned char value) {
  const __m128i needle = _mm_set1_epi8(static_cast<char>(value));
  const __m128i zero = _mm_setzero_si128();
  __m128i total = zero;
  size_t i = 0;
  while (i + 16 <= size) {
    __m128i lanes = zero;
    const size_t blocks = std::min<size_t>((size - i) / 16, 255);
    for (size_t b = 0; b < blocks; ++b, i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, needle));
    }
    total = _mm_add_epi64(total, _mm_sad_epu8(lanes, zero));
  }
  alignas(16) uint64_t parts[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(parts), total);
  return parts[0] + parts[1] + countByteScalar(data + i, size - i, value);
}
#endif

}  // namespace

uint64_t countByte(const char* data, size_t size, char value, VectorLevel level) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  const auto byte = static_cast<unsigned char>(value);
#if TRAWL_X86
  if (level == VectorLevel::kAvx2) return countByteAvx2(bytes, size, byte);
  if (level == VectorLevel::kSse2) return countByteSse2(bytes, size, byte);
#else
  (void)level;
#endif
  return countByteScalar(bytes, size, byte);
}

const char* findLastByte(const char* data, size_t size, char value) {
#if defined(__GLIBC__)
  return static_cast<const char*>(memrchr(data, value, size));
#else
  // i stands one past the byte looked at, so the unsigned counter stops at 0 without wrapping and
  // an empty span gives null.
  for (size_t i = size; i > 0; --i) {
    if (data[i - 1] == value) return data + i - 1;
  }
  return nullptr;
#endif
}

}  // namespace trawl
