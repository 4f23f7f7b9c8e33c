#include "platform/command_tail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trawl {
namespace {

struct TailCase {
  std::string commandLine;
  std::string tail;
};

// The program name ends at a blank or tab outside double quotes, or before a
// switch that follows it directly; everything after it is the tail as typed.
TEST(CommandTailOf, IsWhatFollowsTheProgramName) {
  const std::vector<TailCase> cases = {
      {"trawl.exe /N x", " /N x"},
      {"trawl/N x", "/N x"},
      {"trawl", ""},
      {"trawl ", " "},
      {"C:\\TOOLS\\TRAWL.EXE  two  blanks ", "  two  blanks "},
      {"trawl.exe\t/N", "\t/N"},
      {"\"C:\\Program Files\\trawl.exe\" \"a b\" 'c'", " \"a b\" 'c'"},
      {"\"trawl\"/N", "/N"},
      {"\"C:\\odd/dir\\trawl.exe\" x", " x"},
      {"trawl \"say \\\"hi\\\"\"", " \"say \\\"hi\\\"\""},
      {"trawl.exe caf\xc3\xa9", " caf\xc3\xa9"},
  };
  for (const TailCase& c : cases) EXPECT_EQ(commandTailOf(c.commandLine), c.tail) << c.commandLine;
}

}  // namespace
}  // namespace trawl
