#include "scan/thread_count.h"

#include <gtest/gtest.h>

#include <string>

namespace trawl {
namespace {

TEST(ThreadCount, FollowsTheSettingOrTheHardware) {
  struct Case {
    std::string setting;
    unsigned hardware;
    int expected;
  };
  const Case cases[] = {
      {"", 15, 15},  // unset: every hardware thread
      {"1", 15, 1},  // the sequential scan
      {"4", 15, 4},
      {"32", 2, 32},
      {"0", 15, 15},  // not a count of threads
      {"-3", 15, 15},
      {"two", 15, 15},
      {"4x", 15, 15},
      {" 4", 15, 15},
      {"", 0, 1},  // the hardware reports nothing
      {"", 1000, kMaxThreads},
      {"100000", 15, kMaxThreads},
      {"99999999999999999999999", 15, kMaxThreads},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(threadCountFrom(c.setting, c.hardware), c.expected)
        << "\"" << c.setting << "\" with " << c.hardware;
  }
}

}  // namespace
}  // namespace trawl
