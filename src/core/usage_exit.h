#pragma once

#include <string_view>

#include "core/run_end.h"

namespace trawl {

// The end of a run on the usage screen, for every floor that finds the
// parameters wrong. The real implementation is UsageScreen.
class UsageExit {
 public:
  virtual ~UsageExit() = default;

  // Writes the usage screen and ends the run with status 255.
  [[noreturn]] void show() {
    writeUsageScreen();
    endRun(255);
  }
  // Writes the usage screen asked for by --help and ends the run with status 0.
  [[noreturn]] void showAsHelp() {
    writeUsageScreen();
    endRun(0);
  }
  // Writes the message, then the usage screen, and ends the run with status
  // 255. Where standard output is not the terminal the message goes to
  // standard error too.
  [[noreturn]] void failWith(std::string_view message) {
    writeMessage(message);
    show();
  }

 protected:
  virtual void writeMessage(std::string_view message) = 0;
  virtual void writeUsageScreen() = 0;
};

}  // namespace trawl
