#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/initialize_run.h"
#include "app/run.h"
#include "app/run_end.h"
#include "platform/testing/test_platform.h"

namespace trawl {

// A run initialised from a command line on the test doubles: either it went
// ahead, or it ended early with a status; what it wrote is in output().
struct InitializedRun {
  explicit InitializedRun(const std::vector<std::string>& arguments)
      : platform(std::make_unique<TestPlatform>(arguments)),
        run(std::make_unique<Run>(platform->platform)) {
    try {
      initializeRun(*run, false);
    } catch (const RunEnded& ended) {
      endedWith = ended.status;
    }
  }

  const std::string& output() const { return platform->console.output; }

  std::unique_ptr<TestPlatform> platform;
  std::unique_ptr<Run> run;
  int endedWith = -1;  // -1: the run went ahead
};

}  // namespace trawl
