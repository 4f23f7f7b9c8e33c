#pragma once

#include "platform/clock.h"

namespace trawl {

// A clock that shows a set time and advances only when told.
class FixedClock : public Clock {
 public:
  std::string timeOfDay() const override { return time; }
  uint64_t milliseconds() const override { return now; }

  std::string time = "12:34:56";
  uint64_t now = 0;
};

}  // namespace trawl
