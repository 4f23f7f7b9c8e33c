/*
 * Formats the local time as HH:MM:SS and counts milliseconds since Windows started, which a clock
 * change does not disturb.
 */
#include "platform/windows_clock.h"

#include <windows.h>

#include <cstdio>

namespace trawl {

std::string WindowsClock::timeOfDay() const {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
  return text;
}

uint64_t WindowsClock::milliseconds() const { return GetTickCount64(); }

}  // namespace trawl
