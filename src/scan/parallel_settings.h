#pragma once

#include <cstdint>

#include "platform/process.h"

namespace trawl {

// How a run spreads its scans over threads, read once from the environment:
// TRAWL_THREADS, a count of threads that scan (1: every file is scanned in
// turn on the run's own thread; unset or not a number: one per processor
// the process may run on), and
// two knobs for testing the cut of a large file into parts:
// TRAWL_SPLIT_BYTES, the size from which a file is cut, and
// TRAWL_PART_BYTES, the size of its parts.
struct ParallelSettings {
  int threads = 1;
  int64_t splitBytes = 0;
  int64_t partBytes = 0;
};

ParallelSettings parallelSettingsFrom(const Process& process);

}  // namespace trawl
