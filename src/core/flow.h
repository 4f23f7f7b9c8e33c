#pragma once

namespace trawl {

// The answer of a step of the run that may stop the rest of it: go on with
// the next file, or stop (Escape was pressed).
enum class Flow { kGoOn, kStop };

}  // namespace trawl
