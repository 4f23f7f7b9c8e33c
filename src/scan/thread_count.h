#pragma once

#include <string_view>

namespace trawl {

// The most threads a scan uses, whatever the setting asks for.
inline constexpr int kMaxThreads = 256;

// The number of threads the scan uses: the setting (the value of
// TRAWL_THREADS) when it is a whole number from 1 on, 1 meaning the
// sequential scan, at most kMaxThreads; otherwise, unset or not a number,
// the hardware threads the processor reports (1 when it reports none).
int threadCountFrom(std::string_view setting, unsigned hardwareThreads);

}  // namespace trawl
