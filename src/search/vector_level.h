#pragma once

namespace trawl {

// The instruction sets the byte searches can use, from none to the widest.
// The processor's level is found here once; the searches take a level so
// that every path can be run on one machine.
enum class VectorLevel { kScalar, kSse2, kAvx2 };

// The widest level this processor runs.
VectorLevel hostVectorLevel();

}  // namespace trawl
