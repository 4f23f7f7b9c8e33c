#include "app/entry.h"

#include <new>
#include <string>

#include "app/initialize_run.h"
#include "app/run.h"
#include "app/run_end.h"
#include "files/enumerate_spec.h"
#include "scan/paged_output.h"
#include "scan/scan_file.h"

namespace trawl {
namespace {

// The status of a run that went through to its end.
int outcomeStatus(const Run& run, bool wentThrough) {
  if (!wentThrough) return 250;
  return run.counters.totalHits > 0 ? 0 : 1;
}

void searchAndWait(Run& run) {
  initializeRun(run, false);
  FileScanner scanner(run);
  const FileAction scanEachFile = [&scanner](std::string_view name) {
    return scanner.scanFile(name);
  };
  const bool wentThrough = enumerateSpec(run, run.settings.fileSpec, scanEachFile) != 0;
  const int status = outcomeStatus(run, wentThrough);
  run.platform.process.setExitStatus(status);
  const int waitMode = run.settings.waitMode;
  if (waitMode == 0 || (waitMode == 1 && run.counters.totalHits > 0)) {
    waitForKey(run, std::string(1, '\0') + "Press any key to continue", false);
  }
}

}  // namespace

int runProgram(Platform& platform) {
  Run run(platform);
  Process& process = platform.process;
  try {
    searchAndWait(run);
  } catch (const RunEnded& ended) {
    process.setExitStatus(ended.status);
  } catch (const std::bad_alloc&) {
    // No allocation failure ends the process by abort: the run ends here.
    process.setExitStatus(255);
    try {
      platform.console.writeErrorLine("trawl: out of memory");
    } catch (const RunEnded&) {
    } catch (const std::bad_alloc&) {
    }
  }
  try {
    platform.console.flush();
  } catch (const RunEnded& ended) {
    process.setExitStatus(ended.status);
  }
  platform.console.restoreTerminal();
  return process.exitStatus();
}

}  // namespace trawl
