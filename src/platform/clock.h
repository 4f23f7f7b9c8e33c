#pragma once

#include <cstdint>
#include <string>

namespace trawl {

// Interface to time. Abstract so tests can fix it; the real implementation is
// PosixClock.
class Clock {
 public:
  virtual ~Clock() = default;
  // The time of day as hh:mm:ss.
  virtual std::string timeOfDay() const = 0;
  // A monotonic count of milliseconds, for pacing the keyboard poll.
  virtual uint64_t milliseconds() const = 0;
};

}  // namespace trawl
