#pragma once

#include <cstdint>

namespace trawl {

// A fixed pseudo-random sequence for tests, the same on every machine: each
// call of below gives a number smaller than bound.
struct Lcg {
  uint64_t state;
  uint64_t below(uint64_t bound) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return (state >> 33) % bound;
  }
};

}  // namespace trawl
