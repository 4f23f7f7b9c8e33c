#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/run_end.h"
#include "platform/testing/test_platform.h"
#include "test_run.h"

namespace trawl {

// A run initialised from a command line on the test doubles: either it went
// ahead, or it ended early with a status; what it wrote is in output().
struct InitializedRun {
  explicit InitializedRun(const std::vector<std::string>& arguments)
      : platform(std::make_unique<TestPlatform>(arguments)),
        run(std::make_unique<TestRun>(*platform)) {
    try {
      run->initialize();
    } catch (const RunEnded& ended) {
      endedWith = ended.status;
    }
  }

  const std::string& output() const { return platform->console.output; }
  const RunSettings& settings() const { return run->settings; }
  const SearchItems& searchItems() const { return run->setup.query.searchItems; }

  std::unique_ptr<TestPlatform> platform;
  std::unique_ptr<TestRun> run;
  int endedWith = -1;  // -1: the run went ahead
};

}  // namespace trawl
