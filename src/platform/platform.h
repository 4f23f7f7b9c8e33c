#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "platform/process.h"

namespace trawl {

// The platform services of one run, handed to the code that needs them.
struct Platform {
  Process& process;
  FileSystem& fileSystem;
  Console& console;
  Keyboard& keyboard;
  Clock& clock;
};

}  // namespace trawl
