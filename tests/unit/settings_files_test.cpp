// Whole runs on the doubles that meet faults in the files of settings and
// an allocation that fails.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "app/entry.h"
#include "files/dos_text_reader.h"
#include "platform/testing/test_platform.h"

namespace trawl {
namespace {

using Lines = std::vector<std::string>;

TEST(SettingsFiles, InitLineLongerThanTheLimitEndsTheRunWith255) {
  TestPlatform test({"/-EMPTY", "x", "C:\\A.TXT"});
  test.fileSystem.files["C:\\TRAWL.INI"] = "/N\n" + std::string(DosTextReader::kLineLimit + 1, ' ');
  test.fileSystem.files["C:\\A.TXT"] = "x\n";
  EXPECT_EQ(runProgram(test.platform), 255);
  EXPECT_EQ(test.console.output, "");
  EXPECT_EQ(test.console.errorOutput,
            "trawl: C:\\TRAWL.INI: line 2 is longer than 1048576 bytes\n");
  EXPECT_EQ(test.console.restoreCount, 1);
}

// The switches read before a read error count; the run goes on.
TEST(SettingsFiles, ReadErrorInTheInitFileSkipsItsRest) {
  TestPlatform test({"/-HEADER", "x", "C:\\A.TXT"});
  test.fileSystem.files["C:\\TRAWL.INI"] = "/N\n/V\n";
  // Counted in bytes, 4 lies past the three of "/N\n" and inside the second line, so only /N is
  // read whole.
  test.fileSystem.readFailures["C:\\TRAWL.INI"] = 4;
  test.fileSystem.files["C:\\A.TXT"] = "x\n";
  EXPECT_EQ(runProgram(test.platform), 0);
  // "[1]" proves that /N was applied. Had /V counted too, the matching line x would have been left
  // out.
  EXPECT_EQ(test.console.output, "Read error.  Skipping rest of file...\n[1]x\n");
  EXPECT_EQ(test.console.errorOutput, "trawl: C:\\TRAWL.INI: Input/output error\n");
}

TEST(SettingsFiles, ReadErrorInTheFilterFileSkipsItsRest) {
  TestPlatform test({"/-HEADER", "/FILTER=C:\\F.FLT", "X", "C:\\A.TXT"});
  test.fileSystem.files["C:\\F.FLT"] = "a = X\nb = X\n";
  // The first line is six bytes long, so 8 falls within "b = X". Only a is translated to X: one
  // filter is counted and one line is printed, where two filters would have printed X twice.
  test.fileSystem.readFailures["C:\\F.FLT"] = 8;
  test.fileSystem.files["C:\\A.TXT"] = "a\nb\n";
  EXPECT_EQ(runProgram(test.platform), 0);
  EXPECT_EQ(test.console.output,
            "12:34:56: Reading C:\\F.FLT...Read error.  Skipping rest of file...\n"
            " 1 filters\nX\n");
  EXPECT_EQ(test.console.errorOutput, "trawl: C:\\F.FLT: Input/output error\n");
}

// A file system that runs out of memory when a file is opened.
class ExhaustedFileSystem : public MemoryFileSystem {
 public:
  std::unique_ptr<InputFile> openForReading(std::string_view) override { throw std::bad_alloc(); }
};

TEST(SettingsFiles, AllocationFailureEndsTheRunWith255AndRestoresTheTerminal) {
  TestPlatform test({"x", "C:\\A.TXT"}, false);
  ExhaustedFileSystem fileSystem;
  fileSystem.files["C:\\A.TXT"] = "x\n";
  // Only the file system is replaced. The other doubles still belong to test, so the exit status,
  // error text and restore count are read from there.
  Platform platform{test.process, fileSystem, test.console, test.keyboard, test.clock};
  EXPECT_EQ(runProgram(platform), 255);
  EXPECT_EQ(test.process.exitStatusValue, 255);
  EXPECT_EQ(test.console.errorOutput, "trawl: out of memory\n");
  EXPECT_EQ(test.console.restoreCount, 1);
  EXPECT_GE(test.console.flushCount, 1);
}

}  // namespace
}  // namespace trawl
