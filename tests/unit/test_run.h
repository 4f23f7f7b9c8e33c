#pragma once

#include "app/initialize_run.h"
#include "cli/usage_screen.h"
#include "core/run_settings.h"
#include "platform/testing/test_platform.h"
#include "scan/hit_writer.h"
#include "scan/line_reader.h"
#include "scan/paged_output.h"

namespace trawl {

// The parts of a run on the test doubles: the settings, the pager, the usage
// screen, what the switch pass made, and the writer of what the scan finds.
struct TestRun {
  explicit TestRun(Platform& services)
      : platform(services),
        pager(settings, services.console, services.keyboard),
        usage(services.console, services.process, services.fileSystem, settings, pager) {}
  explicit TestRun(TestPlatform& doubles) : TestRun(doubles.platform) {}

  // Runs the initialization as the program does.
  void initialize() { setup = initializeRun(settings, platform, pager, usage); }
  ReaderServices services() {
    return {platform.console, platform.keyboard, platform.clock, settings.useColor};
  }

  Platform& platform;
  RunSettings settings;
  Pager pager;
  UsageScreen usage;
  SwitchPassResult setup;
  HitWriter writer{settings, pager};
};

}  // namespace trawl
