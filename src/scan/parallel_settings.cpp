#include "scan/parallel_settings.h"

#include <charconv>
#include <string>

#include "scan/thread_count.h"

namespace trawl {
namespace {

// A file is cut into parts from this size on, parts of about this size: a
// part is read and searched in the time it takes to start and join a thread
// many times over.
constexpr int64_t kSplitBytes = 32 << 20;
constexpr int64_t kPartBytes = 8 << 20;

// The positive number the variable holds, or fallback.
int64_t positiveValue(const Process& process, const char* name, int64_t fallback) {
  const std::string text = process.environmentVariable(name);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return fallback;
  return value;
}

}  // namespace

ParallelSettings parallelSettingsFrom(const Process& process) {
  ParallelSettings settings;
  settings.threads =
      threadCountFrom(process.environmentVariable("TRAWL_THREADS"), process.processorCount());
  settings.splitBytes = positiveValue(process, "TRAWL_SPLIT_BYTES", kSplitBytes);
  settings.partBytes = positiveValue(process, "TRAWL_PART_BYTES", kPartBytes);
  return settings;
}

}  // namespace trawl
