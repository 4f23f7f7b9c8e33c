/*
 * Declares the clock that answers from Windows' own time calls.
 */
#pragma once

#include "platform/clock.h"

namespace trawl {

class WindowsClock : public Clock {
 public:
  std::string timeOfDay() const override;
  uint64_t milliseconds() const override;
};

}  // namespace trawl
