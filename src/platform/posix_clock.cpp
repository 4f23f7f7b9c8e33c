/*
 * Gives the local time of day as HH:MM:SS text and a millisecond count from the steady clock,
 * which setting the system time does not move.
 */
#include "platform/posix_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace trawl {

std::string PosixClock::timeOfDay() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

uint64_t PosixClock::milliseconds() const {
  using namespace std::chrono;
  return duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace trawl
