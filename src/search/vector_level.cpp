/*
 * Asks the processor for AVX2 first, then SSE2, and keeps the answer in a static; off x86 the
 * searches are left with the scalar level.
 */
#include "search/vector_level.h"

namespace trawl {

VectorLevel hostVectorLevel() {
#if defined(__x86_64__) || defined(__i386__)
  static const VectorLevel level = __builtin_cpu_supports("avx2")   ? VectorLevel::kAvx2
                                   : __builtin_cpu_supports("sse2") ? VectorLevel::kSse2
                                                                    : VectorLevel::kScalar;
  return level;
#else
  return VectorLevel::kScalar;
#endif
}

}  // namespace trawl
