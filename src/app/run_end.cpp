/*
 * Records the status with the process first, because the throw leaves at once.
 */
#include "app/run_end.h"

#include "app/run.h"

namespace trawl {

void endRun(Run& run, int status) {
  run.platform.process.setExitStatus(status);
  throw RunEnded{status};
}

}  // namespace trawl
