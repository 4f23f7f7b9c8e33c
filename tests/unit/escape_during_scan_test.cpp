#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/entry.h"
#include "platform/testing/test_platform.h"

namespace trawl {
namespace {

const std::string kEndPrompt = std::string(1, '\0') + "Press any key to continue";
const std::string kEscapeMessage = "Escape pressed.  Aborting...\n";

std::string repeat(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

// A clock that moves on by 10 ms whenever it is read, so that every time
// the reader looks at it a poll is due.
class TickingClock : public Clock {
 public:
  std::string timeOfDay() const override { return "12:00:00"; }
  uint64_t milliseconds() const override { return now_ += 10; }

 private:
  mutable uint64_t now_ = 0;
};

struct StopCase {
  const char* name;
  std::vector<std::string> arguments;
  std::map<std::string, std::string, std::less<>> files;
  // Keys typed before the run; the reader polls at the first line of each
  // file, and with the ticking clock again after some kilobytes.
  std::deque<Key> waiting;
  bool ticking;
  // What the run writes before the end-of-run prompt, if there is one.
  std::string written;
  bool prompted;
};

// Escape taken by the reader's poll stops the run with 250. The end-of-run
// wait still follows the hits counted, and those of the file being read when
// Escape came are not counted.
TEST(EscapeDuringScan, StopsTheRunWith250) {
  const std::string laterHits = "hit first\n" + repeat("filler\n", 20000) + "hit last\n";
  const std::vector<StopCase> cases = {
      {"escape waiting at the first line",
       {"hit", "a.txt"},
       {{"C:\\A.TXT", "hit\n"}},
       {kEscapeKey},
       false,
       "\n--------- C:\\A.TXT\n" + kEscapeMessage,
       false},
      {"escape in the second file after hits in the first",
       {"/W", "hit", "(a.txt b.txt)"},
       {{"C:\\A.TXT", "hit in a\nnone\n"}, {"C:\\B.TXT", "hit in b\n"}},
       {'x', kEscapeKey},
       false,
       "\n--------- C:\\A.TXT\nhit in a\n\n--------- C:\\B.TXT\n" + kEscapeMessage,
       true},
      {"hits of the stopped file are not counted",
       {"/W", "hit", "(a.txt b.txt)"},
       {{"C:\\A.TXT", "none\n"}, {"C:\\B.TXT", laterHits}},
       {'x', 'y', kEscapeKey},
       true,
       "\n--------- C:\\A.TXT\n\n--------- C:\\B.TXT\nhit first\n" + kEscapeMessage,
       false},
  };
  for (const StopCase& c : cases) {
    TestPlatform test(c.arguments, false);
    test.fileSystem.files = c.files;
    test.keyboard.waiting = c.waiting;
    test.keyboard.typedAtPrompts = {'q'};
    TickingClock ticking;
    Platform platform{test.process, test.fileSystem, test.console, test.keyboard,
                      c.ticking ? static_cast<Clock&>(ticking) : test.clock};
    EXPECT_EQ(runProgram(platform), 250) << c.name;
    const std::string& output = test.console.output;
    EXPECT_EQ(output.substr(0, c.written.size()), c.written) << c.name;
    // Before the prompt, the colours are read back from the top-left cell.
    EXPECT_EQ(output.ends_with(kEndPrompt), c.prompted) << c.name;
    if (!c.prompted) {
      EXPECT_EQ(output, c.written) << c.name;
    }
    EXPECT_EQ(test.keyboard.waits, c.prompted ? 1 : 0) << c.name;
    EXPECT_TRUE(test.keyboard.waiting.empty()) << c.name;
    EXPECT_EQ(test.console.restoreCount, 1) << c.name;
  }
}

}  // namespace
}  // namespace trawl
