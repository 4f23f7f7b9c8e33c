#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/entry.h"
#include "platform/testing/test_platform.h"

namespace trawl {
namespace {

// Every line TRAWL writes itself ends with the console's line end; the bytes
// of a searched line, its own line feeds and carriage returns included, are
// left as they are.
TEST(LineEnd, EveryOwnLineEndsWithTheConsolesLineEnd) {
  TestPlatform test({"/N", "/DEBUG", "hit", "A.TXT"});
  test.console.lineEndBytes = "\r\n";
  test.fileSystem.files["C:\\A.TXT"] = "no\na hit\rhere\nhit\n";
  EXPECT_EQ(runProgram(test.platform), 0);
  const std::string& output = test.console.output;
  EXPECT_NE(output.find("DEBUG:\r\n  Item% CompStr"), std::string::npos) << output;
  EXPECT_TRUE(output.ends_with("\r\n--------- C:\\A.TXT\r\n[2]a hit\rhere\r\n[3]hit\r\n"))
      << output;
  for (size_t at = output.find('\n'); at != std::string::npos; at = output.find('\n', at + 1)) {
    EXPECT_EQ(output[at - 1], '\r') << "at " << at << " in " << output;
  }
}

}  // namespace
}  // namespace trawl
