#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/fake_process.h"
#include "platform/testing/fixed_clock.h"
#include "platform/testing/key_queue.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/screen_console.h"

namespace trawl {

// Every platform service as a test double, and a run on them.
struct TestPlatform {
  explicit TestPlatform(const std::vector<std::string>& arguments = {}, bool redirected = true)
      : process(arguments), console(redirected) {}

  FakeProcess process;
  MemoryFileSystem fileSystem;
  ScreenConsole console;
  KeyQueue keyboard;
  FixedClock clock;
  Platform platform{process, fileSystem, console, keyboard, clock};
};

}  // namespace trawl
