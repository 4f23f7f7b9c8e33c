/*
 * Checks how the parameter string is put together from an init file, the TRAWL environment
 * variable and the typed command line. Each case fills the fake file system and environment, calls
 * `build()`, and compares the whole string, blanks included, or the messages left on the console.
 * Because the platform outlives a build, one case can build again after adding files, and console
 * output adds up across builds.
 */
#include "cli/parameter_string.h"

#include <gtest/gtest.h>

#include "platform/testing/test_platform.h"
#include "test_run.h"

namespace trawl {
namespace {

// A run on the doubles with a command line typed as it stands.
struct ParameterRun {
  // Output counts as redirected unless `console` is true. The tail begins with a blank, which is
  // why two blanks follow an init file's text in the expected strings.
  explicit ParameterRun(const std::string& typed, bool console = false)
      : platform(std::vector<std::string>{}, !console) {
    platform.process.rawTail = " " + typed;
  }
  // A new run for each call, so settings made by one build do not reach the next.
  std::string build() {
    TestRun run(platform);
    return buildParameterString(platform.platform, run.pager);
  }
  TestPlatform platform;
};

// The init file and the variable are both filled, yet neither shows in the answer. A colour switch
// typed before the help request is kept as /MONO.
TEST(BuildParameterString, AnswersHelpEarlyWithoutReadingAnything) {
  ParameterRun help("foo /? x");
  help.platform.fileSystem.files["C:\\TRAWL.INI"] = "/N\n";
  help.platform.process.environment["TRAWL"] = "/C";
  EXPECT_EQ(help.build(), "/?");
  EXPECT_EQ(ParameterRun("/help").build(), "/?");
  EXPECT_EQ(ParameterRun("/-color x /Help").build(), "/MONO /?");
  EXPECT_EQ(ParameterRun("/mono /?").build(), "/MONO /?");
  // Not a word of its own: no early help.
  EXPECT_EQ(ParameterRun("a/? x").build(), "a/? x");
}

TEST(BuildParameterString, PutsTheFileThenTheVariableThenTheCommandLine) {
  ParameterRun run("/-N X *.TXT");
  run.platform.process.program = "C:\\BIN\\TRAWL";
  run.platform.fileSystem.files["C:\\BIN\\TRAWL.INI"] = "[TRAWL]\r\n/N\r\n";
  // The comma after /ATTR becomes an equals sign, while the one inside quotes stays.
  run.platform.process.environment["TRAWL"] = "  /ATTR,ALL \"a,b\"";
  EXPECT_EQ(run.build(), "/N  /ATTR=ALL \"a,b\" /-N X *.TXT");
}

// Files are added from the last place searched to the first, so each new one must win over those
// before it: PATH, then the program's directory, then the current one. The PATH entries stand with
// and without a closing backslash.
TEST(BuildParameterString, SearchesTheCurrentDirectoryTheProgramsAndPath) {
  ParameterRun run("/Imy.ini x y");
  run.platform.process.program = "C:\\BIN\\TRAWL";
  run.platform.process.environment["PATH"] = "C:\\DOS;D:\\TOOLS\\";
  run.platform.fileSystem.drives = "CD";
  run.platform.fileSystem.files["D:\\TOOLS\\MY.INI"] = "/V\n";
  EXPECT_EQ(run.build(), "/V  /Imy.ini x y");
  run.platform.fileSystem.files["C:\\BIN\\MY.INI"] = "/C\n";
  EXPECT_EQ(run.build(), "/C  /Imy.ini x y");
  run.platform.fileSystem.files["C:\\MY.INI"] = "/S\n";
  EXPECT_EQ(run.build(), "/S  /Imy.ini x y");
}

TEST(BuildParameterString, ReportsOnTheConsoleOnly) {
  ParameterRun console("/Imy.ini x y", true);
  EXPECT_EQ(console.build(), "/Imy.ini x y");
  EXPECT_EQ(console.platform.console.output, "Init file MY.INI could not be found.  Skipping.\n");

  ParameterRun quiet("/Q /Imy.ini x y", true);
  quiet.build();
  EXPECT_EQ(quiet.platform.console.output, "");

  ParameterRun redirected("/Imy.ini x y");
  redirected.build();
  EXPECT_EQ(redirected.platform.console.output, "");

  // A missing default file is passed over in silence.
  ParameterRun missingDefault("x y", true);
  missingDefault.build();
  EXPECT_EQ(missingDefault.platform.console.output, "");

  // The relative name is resolved against \WORK, and its ".." leads to C:\CFG in the message.
  ParameterRun qualified("/I..\\cfg\\x.ini x y", true);
  qualified.platform.fileSystem.workingDirectories['C'] = "\\WORK";
  qualified.platform.fileSystem.directories.insert("C:\\WORK");
  qualified.build();
  EXPECT_EQ(qualified.platform.console.output,
            "Init file C:\\CFG\\X.INI could not be found.  Skipping.\n");

  ParameterRun reading("x y", true);
  reading.platform.fileSystem.files["C:\\TRAWL.INI"] = "/N\n";
  EXPECT_EQ(reading.build(), "/N  x y");
  EXPECT_EQ(reading.platform.console.output, "Reading C:\\TRAWL.INI...\n");
}

// Names match in any case, and an unknown reference stays as typed. The /-ENV comes from the file
// yet governs the command line, so expansion has to wait until the sources are joined.
TEST(BuildParameterString, ExpandsReferencesUnlessToldNot) {
  ParameterRun run("%path% %NOSUCH% x");
  run.platform.process.environment["PATH"] = "C:\\DOS";
  EXPECT_EQ(run.build(), "C:\\DOS %NOSUCH% x");
  ParameterRun fromFile("%WORD% x");
  fromFile.platform.process.environment["WORD"] = "w";
  fromFile.platform.fileSystem.files["C:\\TRAWL.INI"] = "/-ENV\n";
  EXPECT_EQ(fromFile.build(), "/-ENV  %WORD% x");
}

}  // namespace
}  // namespace trawl
