#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/run_end.h"
#include "platform/output_writer.h"

namespace trawl {
namespace {

// A full disk must end the run with status 255, never pass for success.
TEST(OutputWriter, EndsTheRunWith255WhenAWriteFails) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  OutputWriter writer(full);
  writer.write("a line that cannot be written\n");
  try {
    writer.flush();
    ADD_FAILURE() << "the failed write was not reported";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.status, 255);
  }
  ::close(full);
}

}  // namespace
}  // namespace trawl
