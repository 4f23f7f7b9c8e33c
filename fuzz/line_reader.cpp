// The line reader over a file in memory, with a buffer size and a read size
// that the input chooses: every line taken in turn must equal the lines taken
// the way the candidate scan takes them; and a whole scan gives the same
// output through both scan paths.
//
// Input: an options byte, two bytes of buffer size, two of read size, a
// repeat count, a line of search words, then the file's text (repeated).
#include "scan/line_reader.h"

#include "app/initialize_run.h"
#include "bulk_line_walk.h"
#include "core/run_end.h"
#include "fixture_file.h"
#include "fuzz_input.h"
#include "platform/testing/test_platform.h"
#include "scan/hit_writer.h"
#include "scan/scan_file.h"

namespace {

using namespace trawl;

struct Delivered {
  std::vector<std::string> lines;  // "" for lines passed over in bulk
  int result = 0;
  std::string output;
  bool operator==(const Delivered&) const = default;
};

// A reader on the doubles, whose messages go through a writer to the console.
struct ReaderRun {
  TestPlatform test;
  RunSettings settings;
  Pager pager{settings, test.console, test.keyboard};
  HitWriter writer{settings, pager};
  ReaderServices services{test.console, test.keyboard, test.clock, false};
};

struct FileShape {
  std::string bytes;
  uint64_t claimedLength;
  size_t failAt;
  bool translate;
};

Delivered readEveryLine(const FileShape& shape, int64_t bufferSize, size_t maxRead) {
  ReaderRun run;
  FixtureFile file(shape.bytes, shape.claimedLength, maxRead, shape.failAt);
  LineReader reader(run.services, std::nullopt, bufferSize);
  reader.startReading(file, shape.translate, run.writer);
  Delivered delivered;
  std::string_view line;
  while ((delivered.result = reader.readNextLine(line)) > 0) delivered.lines.emplace_back(line);
  delivered.output = run.test.console.output;
  return delivered;
}

// Jumps to lines at offsets a fixed sequence picks in the lookahead, passes
// over whole lookaheads, and takes single lines, as the candidate scan does.
// Lines passed over stay empty in the result; the others must be the same.
Delivered readInBulk(const FileShape& shape, int64_t bufferSize, size_t maxRead, uint64_t seed,
                     const Delivered& every) {
  ReaderRun run;
  FixtureFile file(shape.bytes, shape.claimedLength, maxRead, shape.failAt);
  LineReader reader(run.services, std::nullopt, bufferSize);
  reader.startReading(file, shape.translate, run.writer);
  Lcg pick{seed};
  Delivered delivered;
  int64_t number = 0;
  delivered.result = walkLinesInBulk(
      reader, pick,
      [&](int64_t lineNumber, std::string_view line) {
        fuzz::require(static_cast<size_t>(lineNumber) <= every.lines.size(),
                      "no line more in bulk");
        fuzz::require(line == every.lines[lineNumber - 1], "the same line in bulk");
      },
      number);
  delivered.lines.resize(number);
  delivered.output = run.test.console.output;
  return delivered;
}

struct ScanOutcome {
  std::string output;
  std::string errors;
  int64_t hits = 0;
  bool operator==(const ScanOutcome&) const = default;
};

ScanOutcome scanThrough(ScanPath path, const std::vector<std::string>& arguments,
                        const FileShape& shape, bool* initialised) {
  TestPlatform test(arguments);
  test.fileSystem.files["C:\\A.TXT"] = shape.bytes;
  if (shape.claimedLength == 0) test.fileSystem.unsizedFiles.insert("C:\\A.TXT");
  if (shape.failAt != SIZE_MAX) test.fileSystem.readFailures["C:\\A.TXT"] = shape.failAt;
  RunSettings settings;
  Pager pager(settings, test.console, test.keyboard);
  UsageScreen usage(test.console, test.process, test.fileSystem, settings, pager);
  SwitchPassResult setup;
  try {
    setup = initializeRun(settings, test.platform, pager, usage);
  } catch (const RunEnded&) {
    *initialised = false;
    return {};
  }
  test.console.output.clear();
  const ReaderServices services{test.console, test.keyboard, test.clock, settings.useColor};
  HitWriter writer(settings, pager);
  FileScanner(settings, setup.query, test.fileSystem, services, setup.filterTable, path)
      .scanFile("C:\\A.TXT", writer);
  return {test.console.output, test.console.errorOutput, writer.totalHits()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const uint8_t options = input.byte();
  const int64_t bufferSize = LineReader::kMinimumBufferSize + input.number16() * 4;
  const size_t maxRead = 1 + input.number16() * 8;
  const int repeats = 1 + input.byte() % 64;
  const std::string words(input.text());
  FileShape shape;
  for (int i = 0; i < repeats; ++i) shape.bytes += input.rest();
  shape.claimedLength = (options & 1) ? 0 : shape.bytes.size();
  shape.failAt = (options & 2) ? shape.bytes.size() * (options >> 4) / 16 : SIZE_MAX;
  shape.translate = (options & 4) != 0;

  const Delivered every = readEveryLine(shape, bufferSize, maxRead);
  fuzz::require(readEveryLine(shape, LineReader::kDefaultBufferSize, SIZE_MAX) == every,
                "the lines do not depend on the buffer or read size");
  const Delivered bulk = readInBulk(shape, bufferSize, maxRead, options, every);
  fuzz::require(bulk.result == every.result && bulk.output == every.output &&
                    bulk.lines.size() == every.lines.size(),
                "taking lines in bulk ends as taking them one by one");

  std::vector<std::string> arguments;
  if (options & 8) arguments.push_back("/I");
  if (options & 16) arguments.push_back("/N");
  if (options & 32) arguments.push_back("/V");
  if (options & 64) arguments.push_back("/C");
  if (shape.translate) arguments.push_back("/FILTER");
  for (fuzz::FuzzInput split(reinterpret_cast<const uint8_t*>(words.data()), words.size());
       !split.rest().empty();) {
    if (const std::string_view word = split.text(' '); !word.empty()) arguments.emplace_back(word);
  }
  if (arguments.empty() || arguments.back()[0] == '/') arguments.push_back("x");
  arguments.push_back("C:\\A.TXT");
  bool initialised = true;
  const ScanOutcome plain = scanThrough(ScanPath::kEveryLine, arguments, shape, &initialised);
  if (!initialised) return 0;
  fuzz::require(scanThrough(ScanPath::kCandidateLines, arguments, shape, &initialised) == plain,
                "both scan paths give the same output");
  return 0;
}
