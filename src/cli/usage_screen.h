#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/run_settings.h"
#include "core/usage_exit.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "scan/paged_output.h"

namespace trawl {

// The three pages of the usage screen. The banner holds logoText.
std::vector<std::string> usagePageOne(const std::string& logoText);
std::vector<std::string> usagePageTwo();
std::vector<std::string> usagePageThree();

// The usage screen, pausing after the first two pages, with the emblem in
// its banner where the console can show it; the one way a run ends on it.
class UsageScreen final : public UsageExit {
 public:
  UsageScreen(Console& console, const Process& process, FileSystem& fileSystem,
              const RunSettings& settings, Pager& pager)
      : console_(console),
        process_(process),
        fileSystem_(fileSystem),
        settings_(settings),
        pager_(pager) {}

 private:
  void writeMessage(std::string_view message) override;
  void writeUsageScreen() override;

  Console& console_;
  const Process& process_;
  FileSystem& fileSystem_;
  const RunSettings& settings_;
  Pager& pager_;
};

}  // namespace trawl
