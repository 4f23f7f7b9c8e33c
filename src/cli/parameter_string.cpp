/*
 * Joins up to three sources into one parameter string: the switches of the initialization file,
 * the environment variable TRAWL and the command line, in that order. Switches take effect from
 * left to right, so the command line overrides the variable, and the variable overrides the file.
 * A help request on the command line returns a short string of its own before the other sources
 * are read. Otherwise the command line and the variable decide which file is read and whether it
 * is reported. Environment references are expanded last, over the joined text.
 */
#include "cli/parameter_string.h"

#include "cli/code_help_screen.h"
#include "cli/environment_expansion.h"
#include "cli/init_file.h"
#include "core/blanks.h"
#include "core/upper_case.h"
#include "files/extfspec.h"
#include "files/rinstr.h"
#include "files/settings_file.h"

namespace trawl {
namespace {

constexpr std::string_view kDefaultInitFile = "TRAWL.INI";

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Whether the text holds the word on its own, blanks or the ends of the text
// on both sides.
bool holdsWord(const std::string& text, std::string_view word) {
  // The added blanks let one search cover a word at either end of the text. "/?" is found in
  // "A.TXT /?" but not in "/?HEX", which has a screen of its own.
  return contains(" " + text + " ", " " + std::string(word) + " ");
}

// The first part of the search text decides the early help, before anything
// is read.
std::optional<std::string> earlyHelp(const std::string& line) {
  const std::string upper = upperCase(line);
  if (!holdsWord(line, "/?") && !holdsWord(upper, "/HELP")) return std::nullopt;
  // This replaces the whole command line. /MONO comes first because tokens are handled in order
  // and the help screen reads the color setting when it is drawn.
  return contains(upper, "/MONO") || contains(upper, "/-COLOR") ? "/MONO /?" : "/?";
}

// Whether the messages about the initialization file may be shown: only on
// the console, and not under /Q.
bool mayReport(const Console& console, const std::string& upperSearch) {
  // The blank after /Q keeps longer words from matching. A /Q at the very end still counts because
  // the search text ends with a blank.
  return !console.stdoutIsRedirected() && !contains(upperSearch, "/Q ");
}

// The directories searched for a file: the current one, the program's own,
// those of PATH; the name with the first directory that holds it, or nothing.
std::optional<std::string> findOnPath(const Process& process, FileSystem& fileSystem,
                                      const std::string& name) {
  const std::string program = process.programPath();
  const int lastBackslash = RINSTR(program, "\\");
  const std::string programDirectory = program.substr(0, lastBackslash);
  // The leading ';' makes the first entry empty, which stands for the current directory: no
  // backslash is added and the name is tried as it is.
  const std::string list = ";" + programDirectory + ";" + process.environmentVariable("PATH") + ";";
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    std::string entry = list.substr(start, end - start);
    start = end + 1;
    // An entry such as "C:\" already ends in a backslash and must not get a second one.
    if (!entry.empty() && entry.back() != '\\') entry += '\\';
    if (fileSystem.fileExists(entry + name)) return entry + name;
  }
  return std::nullopt;
}

// The switches of the chosen initialization file, each followed by a blank.
std::string readInitFile(Platform& platform, Output& output, const std::string& choice,
                         const std::string& upperSearch) {
  FileSystem& fileSystem = platform.fileSystem;
  const bool report = mayReport(platform.console, upperSearch);
  std::string resolved;
  // A name with a backslash or a colon is a path of its own and is not looked up along PATH.
  if (contains(choice, "\\") || contains(choice, ":")) {
    resolved = EXTFSPEC(fileSystem, choice, "").text;
    if (!fileSystem.fileExists(resolved)) {
      if (report && resolved != kDefaultInitFile) {
        output.printLine("Init file " + resolved + " could not be found.  Skipping.");
      }
      return {};
    }
  } else {
    const std::optional<std::string> found = findOnPath(platform.process, fileSystem, choice);
    if (!found) {
      // The default file is optional, so its absence is passed over in silence.
      if (report && choice != kDefaultInitFile) {
        output.printLine("Init file " + choice + " could not be found.  Skipping.");
      }
      return {};
    }
    resolved = EXTFSPEC(fileSystem, *found, "").text;
  }
  if (report) output.printLine("Reading " + resolved + "...");
  const std::unique_ptr<InputFile> file = fileSystem.openForReading(resolved);
  // A file that exists can still fail to open; the run then goes on without its switches.
  if (!file) return {};
  InitSwitchCollector collector;
  readSettingsLines(*file, resolved, output, [&collector](const std::string& line) {
    collector.add(line);
    return true;
  });
  return collector.switches();
}

}  // namespace

std::string commandLine(const Process& process) {
  const std::string typed = process.rawCommandTail();
  const std::string copy = process.systemCommandTail();
  const std::string typedUpper = upperCase(trimLeadingBlanks(typed));
  // The typed text is preferred because it keeps the letter case: typed " /n Apple A.TXT" with the
  // copy "/N APPLE A.TXT" gives "/n Apple A.TXT". Only leading blanks are removed before
  // comparing, so a difference in trailing blanks selects the copy.
  return std::string(trimBlanks(typedUpper == copy ? typed : copy));
}

std::string buildParameterString(Platform& platform, Pager& pager) {
  const Process& process = platform.process;
  const std::string line = commandLine(process);
  if (const std::optional<std::string> help = earlyHelp(line)) return *help;

  std::string searchText = " " + line + " ";
  std::string variable = process.environmentVariable("TRAWL");
  if (!variable.empty()) {
    variable = applyCommaRule(variable);
    searchText += variable + " ";
  }
  const std::string upperSearch = upperCase(searchText);

  std::string collected;
  const InitFileChoice choice = chooseInitFile(upperSearch);
  if (!choice.none) {
    // The name comes from the switch, else from the environment variable QX, else it is the
    // default.
    std::string name = choice.name.value_or(process.environmentVariable("QX"));
    if (name.empty()) name = kDefaultInitFile;
    const std::string upperName = upperCase(name);
    // These values, which QX may hold as well, mean that no file is read.
    if (upperName != "/-I" && upperName != "/INULL" && upperName != "/INUL:") {
      collected = readInitFile(platform, pager, name, upperSearch);
    }
  }

  std::string parameters;
  if (!collected.empty()) parameters = collected + " ";
  if (const std::string_view value = trimLeadingBlanks(variable); !value.empty()) {
    parameters += std::string(value) + " ";
  }
  // The command line must come last, since the last token becomes the file specification. The file
  // switches "/N", the variable "/I" and the line "apple A.TXT" put the words in the order /N /I
  // apple A.TXT.
  parameters += line;
  parameters = std::string(trimTrailingBlanks(parameters));

  // Tested on the joined text, so /-ENV works from any of the three sources, but not when it first
  // appears through an expanded value.
  if (!contains(upperCase(parameters), "/-ENV")) {
    parameters = expandEnvironmentReferences(parameters, [&process](std::string_view name) {
      return process.environmentVariable(name);
    });
  }
  // Upper-cased again after expansion, so that switches brought in by a variable's value are seen
  // below.
  const std::string upperParameters = upperCase(parameters);
  if (contains(upperParameters, "/DEBUG")) pager.printLine("/DEBUG: " + parameters);
  if (contains(upperParameters, "/?&H") || contains(upperParameters, "/?HEX")) {
    codeHelpScreen(platform.console, pager);
  }
  return parameters;
}

}  // namespace trawl
