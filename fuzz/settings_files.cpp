// The initialization file and the filter file: the input is the file, read
// line by line in chunks of a size it chooses and as part of a whole run.
#include "app/initialize_run.h"
#include "cli/init_file.h"
#include "core/run_end.h"
#include "files/dos_text_reader.h"
#include "fixture_file.h"
#include "fuzz_input.h"
#include "platform/testing/test_platform.h"
#include "scan/filter_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trawl;
  fuzz::FuzzInput input(data, size);
  const uint8_t options = input.byte();
  const std::string_view file = input.rest();

  // Read in chunks of a few bytes, perhaps without a length, perhaps
  // failing part of the way.
  FixtureFile chunked(std::string(file), (options & 0x80) ? 0 : file.size(), 1 + options % 16,
                      (options & 0x40) ? file.size() / 2 : SIZE_MAX);
  DosTextReader reader(chunked);
  InitSwitchCollector switches;
  FilterLineParser filter;
  size_t bytes = 0;
  size_t lines = 0;
  for (std::string line; reader.nextLine(line); ++lines) {
    fuzz::require(line.find_first_of(std::string_view("\r\n\x1a", 3)) == std::string::npos,
                  "a line holds no line end and no end-of-file mark");
    bytes += line.size();
    switches.add(line);
    filter.add(line);
  }
  fuzz::require(bytes <= file.size(), "the lines come from the file");
  fuzz::require(!reader.lineTooLong(), "no line of a fuzz input passes the limit");
  fuzz::require(switches.switches().size() <= bytes + lines, "only used lines are kept");

  TestPlatform test;
  test.process.rawTail = " /FILTER=C:\\F.FLT x C:\\A.TXT";
  test.fileSystem.files["C:\\TRAWL.INI"] = std::string(file);
  test.fileSystem.files["C:\\F.FLT"] = std::string(file);
  test.fileSystem.files["C:\\A.TXT"] = "x\n";
  RunSettings settings;
  Pager pager(settings, test.console, test.keyboard);
  UsageScreen usage(test.console, test.process, test.fileSystem, settings, pager);
  try {
    initializeRun(settings, test.platform, pager, usage);
  } catch (const RunEnded&) {
  }
  return 0;
}
