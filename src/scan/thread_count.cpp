/*
 * Reads the setting as one decimal number with std::from_chars, then caps it; text that does not
 * parse whole gives the clamped hardware count.
 */
#include "scan/thread_count.h"

#include <algorithm>
#include <charconv>

namespace trawl {

int threadCountFrom(std::string_view setting, unsigned hardwareThreads) {
  const int fallback = static_cast<int>(
      std::clamp<unsigned>(hardwareThreads, 1, static_cast<unsigned>(kMaxThreads)));
  long long value = 0;
  const char* end = setting.data() + setting.size();
  const auto [stop, error] = std::from_chars(setting.data(), end, value);
  // A number must fill the setting to its end, so "8x" gives the fallback and not 8.
  if (setting.empty() || error != std::errc() || stop != end || value < 1) {
    // Out of range counts as too many.
    if (error == std::errc::result_out_of_range && setting.front() != '-') return kMaxThreads;
    return fallback;
  }
  return static_cast<int>(std::min<long long>(value, kMaxThreads));
}

}  // namespace trawl
