// List files: the input is the list, enumerated on a small tree in memory.
// Every name handed to the scan opens as a file of the tree.
#include "cli/usage_screen.h"
#include "core/run_end.h"
#include "files/enumerate_spec.h"
#include "fuzz_input.h"
#include "platform/testing/test_platform.h"
#include "scan/paged_output.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trawl;
  fuzz::FuzzInput input(data, size);
  const uint8_t options = input.byte();
  TestPlatform test;
  MemoryFileSystem& files = test.fileSystem;
  for (const char* name : {"C:\\A.TXT", "C:\\B.C", "C:\\SUB\\A.TXT", "C:\\SUB\\DEEP\\X.C",
                           "C:\\SUB\\DEEP\\NOEXT", "D:\\OTHER\\Y.TXT"}) {
    files.files[name] = "x\n";
  }
  files.drives = "CD";
  // This file carries an attribute that attrExclude names below, so the enumeration has an entry
  // to filter out.
  files.attributes["C:\\B.C"] = kHidden;
  files.directories.insert("C:\\EMPTY");
  // The working directory on C is not the root, and A.TXT exists in both places, so a name without
  // a path can be told from one at the root.
  files.workingDirectories['C'] = "\\SUB";
  files.files["C:\\LIST.LST"] = std::string(input.rest());
  if (options & 4) files.unsizedFiles.insert("C:\\LIST.LST");
  // The upper four bits give the failure position, 0 to 15: options 0x58 sets bit 3 and stores 5,
  // so even a short list can fail partway.
  if (options & 8) files.readFailures["C:\\LIST.LST"] = options >> 4;

  RunSettings settings;
  settings.recurse = (options & 1) != 0;
  settings.debug = (options & 2) != 0;
  settings.attrExclude = kHidden | kSystem;
  Pager pager(settings, test.console, test.keyboard);
  UsageScreen usage(test.console, test.process, test.fileSystem, settings, pager);
  try {
    // The leading @ makes the specification a list file, whose lines come from the fuzzer.
    enumerateSpec(files, pager, usage, settings, "@C:\\LIST.LST", [&files](std::string_view name) {
      // The check runs as each name is handed over, and kGoOn keeps the enumeration going so that
      // later names are checked too.
      fuzz::require(files.fileExists(name), "only files are scanned");
      return Flow::kGoOn;
    });
  } catch (const RunEnded&) {
  }
  return 0;
}
