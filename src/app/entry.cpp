#include "app/entry.h"

#include <new>
#include <optional>
#include <string>

#include "app/initialize_run.h"
#include "core/run_end.h"
#include "files/enumerate_spec.h"
#include "scan/hit_writer.h"
#include "scan/paged_output.h"
#include "scan/parallel_scan.h"
#include "scan/parallel_settings.h"
#include "scan/scan_file.h"

namespace trawl {
namespace {

// Runs a part of the run; the status it ended the run with, or nothing when
// it went through. The one place where an early end is caught. Memory that
// runs out ends the run here too, with a line on standard error and status
// 255, never by an abort.
template <typename Part>
std::optional<int> endedStatus(Console& console, const Part& part) {
  try {
    part();
    return std::nullopt;
  } catch (const RunEnded& ended) {
    return ended.status;
  } catch (const std::bad_alloc&) {
    try {
      console.writeErrorLine("trawl: out of memory");
    } catch (const RunEnded&) {
    } catch (const std::bad_alloc&) {
    }
    return 255;
  }
}

// The status of a run that went through to its end.
int outcomeStatus(int64_t totalHits, bool wentThrough) {
  if (!wentThrough) return 250;
  return totalHits > 0 ? 0 : 1;
}

// settingsToSet is written by the switch pass only.
void searchAndWait(Platform& platform, RunSettings& settingsToSet, Pager& pager) {
  UsageScreen usage(platform.console, platform.process, platform.fileSystem, settingsToSet, pager);
  const SwitchPassResult setup = initializeRun(settingsToSet, platform, pager, usage);
  const RunSettings& settings = settingsToSet;

  const ReaderServices services{platform.console, platform.keyboard, platform.clock,
                                settings.useColor};
  HitWriter writer(settings, pager);
  bool wentThrough = false;
  const ParallelSettings parallel = parallelSettingsFrom(platform.process);
  // Paged output, and prompts and progress on the console, keep to one scan
  // after another.
  if (parallel.threads > 1 && platform.console.stdoutIsRedirected() && settings.pauseLines == 0) {
    const ScannerParts parts{settings,         setup.query,    platform.fileSystem,
                             platform.console, platform.clock, setup.filterTable};
    ParallelScan scan(parts, parallel, writer, pager, platform.keyboard);
    FileSystem& fileSystem = platform.fileSystem;
    const FileAction queueEachFile = [&scan, &fileSystem](std::string_view name) {
      return scan.addFile(name, fileSystem.openForReading(name));
    };
    wentThrough = enumerateSpec(fileSystem, scan.selectionOutput(), usage, settings,
                                settings.fileSpec, queueEachFile) == Flow::kGoOn &&
                  scan.finish() == Flow::kGoOn;
  } else {
    FileScanner scanner(settings, setup.query, platform.fileSystem, services, setup.filterTable);
    const FileAction scanEachFile = [&scanner, &writer](std::string_view name) {
      return scanner.scanFile(name, writer);
    };
    wentThrough = enumerateSpec(platform.fileSystem, pager, usage, settings, settings.fileSpec,
                                scanEachFile) == Flow::kGoOn;
  }
  const int64_t totalHits = writer.totalHits();
  platform.process.setExitStatus(outcomeStatus(totalHits, wentThrough));
  const int waitMode = settings.waitMode;
  if (waitMode == 0 || (waitMode == 1 && totalHits > 0)) {
    pager.waitForKey(std::string(1, '\0') + "Press any key to continue", false);
  }
}

}  // namespace

int runProgram(Platform& platform) {
  RunSettings settings;
  Pager pager(settings, platform.console, platform.keyboard);
  Process& process = platform.process;
  if (const std::optional<int> ended =
          endedStatus(platform.console, [&] { searchAndWait(platform, settings, pager); })) {
    process.setExitStatus(*ended);
  }
  if (const std::optional<int> ended =
          endedStatus(platform.console, [&] { platform.console.flush(); })) {
    process.setExitStatus(*ended);
  }
  platform.console.restoreTerminal();
  return process.exitStatus();
}

}  // namespace trawl
