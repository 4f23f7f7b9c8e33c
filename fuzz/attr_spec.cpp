// Attribute specifications as /ATTR= takes them.
#include "files/attr_spec.h"

#include "fuzz_input.h"
#include "platform/file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trawl;
  fuzz::FuzzInput input(data, size);
  const std::optional<AttrMasks> masks = parseAttrSpec(input.rest());
  // A specification the parser turns down yields no masks and counts as no finding. An accepted
  // one may set just the four bits below, so any other bit in either mask aborts.
  if (masks) {
    constexpr int kFileAttributes = kReadOnly | kHidden | kSystem | kArchive;
    fuzz::require(
        (masks->include & ~kFileAttributes) == 0 && (masks->exclude & ~kFileAttributes) == 0,
        "the masks name file attributes only");
  }
  return 0;
}
