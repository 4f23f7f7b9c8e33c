#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/vector_level.h"

namespace trawl {

// Every instruction-set level this processor runs, so that a test of a
// vector search goes through each of its paths here.
inline std::vector<VectorLevel> levelsOfThisMachine() {
  std::vector<VectorLevel> levels = {VectorLevel::kScalar};
  if (hostVectorLevel() >= VectorLevel::kSse2) levels.push_back(VectorLevel::kSse2);
  if (hostVectorLevel() >= VectorLevel::kAvx2) levels.push_back(VectorLevel::kAvx2);
  return levels;
}

// Names the level in the names of parameterized tests.
inline std::string levelName(const testing::TestParamInfo<VectorLevel>& info) {
  switch (info.param) {
    case VectorLevel::kScalar:
      return "Scalar";
    case VectorLevel::kSse2:
      return "Sse2";
    case VectorLevel::kAvx2:
      return "Avx2";
  }
  return "Unknown";
}

}  // namespace trawl
