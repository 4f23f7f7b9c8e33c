#pragma once

#include <cstddef>
#include <cstdint>

#include "search/vector_level.h"

namespace trawl {

// Fast byte scans over large spans.

// The number of bytes equal to value in data[0, size), counted with the
// instruction set of level (one the processor runs).
uint64_t countByte(const char* data, size_t size, char value,
                   VectorLevel level = hostVectorLevel());

// The last byte equal to value in data[0, size); null when there is none.
const char* findLastByte(const char* data, size_t size, char value);

}  // namespace trawl
