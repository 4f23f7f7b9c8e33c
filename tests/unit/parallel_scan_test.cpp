#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/entry.h"
#include "platform/testing/test_platform.h"

namespace trawl {
namespace {

using Files = std::map<std::string, std::string, std::less<>>;

std::string numberedLines(const std::string& eol, int count, int hitEvery) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += (i % hitEvery == 0 ? "hit " : "line ") + std::to_string(i) + eol;
  }
  return text;
}

struct RunResult {
  int status;
  std::string output;
};

RunResult runWith(const std::vector<std::string>& arguments, const Files& files,
                  const std::map<std::string, std::string, std::less<>>& environment,
                  std::deque<Key> keys = {},
                  const std::map<std::string, size_t, std::less<>>& readFailures = {}) {
  TestPlatform test(arguments);
  test.fileSystem.files = files;
  test.fileSystem.readFailures = readFailures;
  test.process.environment = environment;
  test.keyboard.waiting = std::move(keys);
  const int status = runProgram(test.platform);
  return {status, test.console.output};
}

// Files short and long (the long ones queued for the threads and cut into
// parts), with notes and messages between them: the same bytes and status as
// the scan of one file after another.
TEST(ParallelScan, PrintsWhatOneScanAfterAnotherPrints) {
  const Files files = {
      {"C:\\A.TXT", numberedLines("\r\n", 20000, 7)},
      {"C:\\B.TXT", "hit b\n"},
      {"C:\\C.TXT", ""},
      {"C:\\D.TXT", numberedLines("\n", 30000, 1000)},
      {"C:\\E.TXT", numberedLines("\r", 9000, 3)},
  };
  const std::vector<std::vector<std::string>> argumentSets = {
      {"/N", "hit", "(a.txt b.txt none.txt c.txt d.txt e.txt)"},
      {"/C", "/-EMPTY", "hit", "*.txt"},
      {"/V", "/N", "hit", "(d.txt a.txt)"},
      {"/DEBUG", "/N", "/I", "HIT", "OR", "9", "(e.txt missing.txt a.txt)"},
  };
  const std::vector<std::map<std::string, std::string, std::less<>>> settings = {
      {{"TRAWL_THREADS", "3"}},
      {{"TRAWL_THREADS", "4"}, {"TRAWL_SPLIT_BYTES", "1"}, {"TRAWL_PART_BYTES", "5000"}},
      {{"TRAWL_THREADS", "2"}, {"TRAWL_SPLIT_BYTES", "1"}, {"TRAWL_PART_BYTES", "40000"}},
  };
  for (const auto& arguments : argumentSets) {
    const RunResult expected = runWith(arguments, files, {{"TRAWL_THREADS", "1"}});
    for (const auto& environment : settings) {
      const RunResult got = runWith(arguments, files, environment);
      EXPECT_EQ(got.status, expected.status) << arguments.back();
      EXPECT_EQ(got.output, expected.output) << arguments.back();
    }
  }
}

// A read error in the middle of a file cut into parts ends the file there,
// with its message, as in one pass; the files after it are scanned.
TEST(ParallelScan, AReadErrorEndsTheFileWhereOnePassEndsIt) {
  const Files files = {
      {"C:\\A.TXT", numberedLines("\n", 40000, 9)},
      {"C:\\B.TXT", numberedLines("\n", 30000, 1000)},
  };
  const std::map<std::string, size_t, std::less<>> failures = {{"C:\\A.TXT", 200000}};
  const std::vector<std::string> arguments = {"/N", "hit", "*.txt"};
  const RunResult expected = runWith(arguments, files, {{"TRAWL_THREADS", "1"}}, {}, failures);
  ASSERT_NE(expected.output.find("Read error"), std::string::npos);
  for (const char* part : {"7000", "65536"}) {
    const RunResult got =
        runWith(arguments, files,
                {{"TRAWL_THREADS", "4"}, {"TRAWL_SPLIT_BYTES", "1"}, {"TRAWL_PART_BYTES", part}},
                {}, failures);
    EXPECT_EQ(got.status, expected.status) << part;
    EXPECT_EQ(got.output, expected.output) << part;
  }
}

// Escape taken while the threads scan: status 250, and what was printed
// before the message is the start of what one scan after another prints.
TEST(ParallelScan, EscapeStopsWithAPrefixOfTheOutput) {
  const Files files = {
      {"C:\\A.TXT", numberedLines("\n", 20000, 5)},
      {"C:\\B.TXT", numberedLines("\n", 20000, 5)},
  };
  const std::vector<std::string> arguments = {"/N", "hit", "*.txt"};
  const RunResult whole = runWith(arguments, files, {{"TRAWL_THREADS", "1"}});
  const RunResult stopped =
      runWith(arguments, files, {{"TRAWL_THREADS", "4"}, {"TRAWL_SPLIT_BYTES", "1"}}, {kEscapeKey});
  EXPECT_EQ(stopped.status, 250);
  const std::string message = "Escape pressed.  Aborting...\n";
  ASSERT_TRUE(stopped.output.ends_with(message));
  const std::string before = stopped.output.substr(0, stopped.output.size() - message.size());
  EXPECT_EQ(whole.output.substr(0, before.size()), before);
}

}  // namespace
}  // namespace trawl
