/*
 * Ends a run by exception, so destructors run on the way out.
 */
#include "core/run_end.h"

namespace trawl {

void endRun(int status) { throw RunEnded{status}; }

}  // namespace trawl
