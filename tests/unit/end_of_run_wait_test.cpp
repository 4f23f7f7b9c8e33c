/*
 * Runs the whole program on a test platform whose one file holds no hit, and checks the prompt at
 * the end of the run: when it appears, how often the keyboard is waited on and discarded, and what
 * Escape there does to the status. Each case builds its own platform, so the counters start
 * afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/entry.h"
#include "platform/testing/test_platform.h"

namespace trawl {
namespace {

// Built by count because a literal that starts with a NUL byte would convert to an empty string.
const std::string kEndPrompt = std::string(1, '\0') + "Press any key to continue";

struct WaitCase {
  std::vector<std::string> arguments;
  bool redirected;
  bool prompted;
};

// The runs search one file that holds no hit; /-EMPTY keeps its header back.
TEST(EndOfRunWait, PromptsAsTheWaitSwitchSaysAndOnlyOnTheConsole) {
  const std::vector<WaitCase> cases = {
      {{"/W0", "/-EMPTY", "x", "y"}, false, true},  {{"/W", "/-EMPTY", "x", "y"}, false, false},
      {{"/-W", "/-EMPTY", "x", "y"}, false, false}, {{"/-EMPTY", "x", "y"}, false, false},
      {{"/W0", "/-EMPTY", "x", "y"}, true, false},
  };
  for (const WaitCase& c : cases) {
    TestPlatform test(c.arguments, c.redirected);
    test.fileSystem.files["C:\\Y"] = "nothing here\n";
    test.keyboard.typedAtPrompts = {'x'};
    test.keyboard.waiting = {'q'};
    EXPECT_EQ(runProgram(test.platform), 1) << c.arguments[0];
    // Before the prompt, the colours are read back from the top-left cell.
    const std::string& output = test.console.output;
    EXPECT_EQ(output.ends_with(kEndPrompt), c.prompted) << c.arguments[0];
    if (!c.prompted) {
      EXPECT_EQ(output, "") << c.arguments[0];
    }
    EXPECT_EQ(test.keyboard.waits, c.prompted ? 1 : 0) << c.arguments[0];
    // The discard follows the switch alone: the redirected /W0 case expects one discard although
    // it neither prompts nor waits.
    EXPECT_EQ(test.keyboard.discards, c.arguments[0] == "/W0" ? 1 : 0) << c.arguments[0];
    EXPECT_EQ(test.console.restoreCount, 1);
  }
}

TEST(EndOfRunWait, EscapeAtThePromptTurnsTheStatusInto255) {
  TestPlatform test({"/W0", "/-EMPTY", "x", "y"}, false);
  test.fileSystem.files["C:\\Y"] = "nothing here\n";
  test.keyboard.typedAtPrompts = {kEscapeKey};
  EXPECT_EQ(runProgram(test.platform), 255);
  EXPECT_TRUE(test.console.output.ends_with(kEndPrompt + "Escape pressed.  Aborting...\n"));
  // The message is 28 characters long; substr cuts off the rest of the row.
  EXPECT_EQ(test.console.rowText(1).substr(0, 28), "Escape pressed.  Aborting...");
  EXPECT_EQ(test.console.restoreCount, 1);
}

}  // namespace
}  // namespace trawl
