/*
 * Holds the help text as three lists of lines and prints them through the pager, with a wait for a
 * key between pages. The page functions only build their lists; UsageScreen does the printing,
 * through private overrides reached by way of UsageExit. The logo text passes through the pager:
 * it is stored there first and read back for the banner. The help text is not derived from the
 * switch table, so a changed switch has to be changed here by hand as well.
 */
#include "cli/usage_screen.h"

#include "cli/logo.h"

namespace trawl {

// The first line is 5 + 54 + 21 = 80 characters long, which sets the revision note flush with the
// right edge of an 80-column screen. The page has 22 lines, so it fits on a 25-line screen
// together with the "-- more --" prompt; added lines use up that room.
std::vector<std::string> usagePageOne(const std::string& logoText) {
  return {
      "TRAWL" + std::string(54, ' ') + "Last revised 04/28/99",
      "  " + logoText + "  Boolean text search by the TRAWL team",
      "  TRAWL [ /V | /-V ] [ /C | /-C ] [ /N | /-N ] [ /I | /-I ] [ /P | /Pn ]",
      "    [ /-HEADER ] [ /-EMPTY ] [ /FILTER | /FILTER=filename ]",
      "    [ /LINES { line1-line2 | line1 linect } ... ]",
      "    [ /ATTR=attribs ] [ /S ] [ /W | /W0 | /-W ]",
      "    [ /MONO ] [ /Iinitfile | /INULL ] [ /-ENV ] [ /? ] [ /?HEX ]",
      "    { search } { filespec | @listfile } [ >filename ]",
      "where:",
      "  /V says to find those items that do NOT match the specification; def is /-V",
      "  /C says to show the count of the items found (no individual lines); def /-C",
      "  /N says to number the output lines; initially defaults to /-N",
      "  /I says to make it a case-insensitive search; initially defaults to /-I",
      "  /P says to pause at the end of each physical screen (normally 24 lines)",
      "  /Pn says to pause the output every n-number of lines",
      "  /-P says to not pause the output at all; initially the default",
      "  /-HEADER says to skip the normal -----infile line; init def is /HEADER",
      "  /-EMPTY skips showing file header unless at least one match; /EMPTY def",
      "  /FILTER says to remove non-printable characters from the output; /-FILTER def",
      "  /FILTER=filename says the filter lookup is in \"filename\"",
      "  /LINES specifies lines to process.  Multiple specifications can",
      "    be used.  Defaults to /LINES=1-9999999",
  };
}

// Continues the description of /LINES that ends page one, so the two pages make sense only in this
// order. It also has 22 lines, leaving room for the prompt on a 25-line screen.
std::vector<std::string> usagePageTwo() {
  return {
      "  line1-line2  says to take from line line1 through line2 (also line1/line2)",
      "  line1 linect says to take from line line1 and take the next linect-1 lines",
      "  /ATTR=attribs allows you to include/exclude files by attrib; use any ",
      "    combination of R (read-only), H (hidden), S (system), A (archive bit);",
      "    precede with \"-\" to exclude instead of include; init def /ATTR=-H-S-R",
      "  /S recurses through subdirectories; init def is /-S",
      "  /W waits for a keypress afterward only if any hits are made",
      "  /W0 waits for a keypress afterward no matter what; init default in Win31/95",
      "  /-W skips waiting for a keypress afterward; init default in DOS in WinNT",
      "  /MONO does not alter screen colors; init def is /COLOR",
      "  /Iinitfile says to load an initfile for default values and such;",
      "    searches throughout your path for it; defaults to /ITRAWL.INI",
      "  /INULL says to skip loading the initfile",
      "  /-ENV says to not resolve possible environmental variables; def is /ENV",
      "  /? or /HELP gives you this syntactical help",
      "  /?HEX gives you help with hexadecimal and decimal codes",
      "  search is described below",
      "  filespec is the name(s) of the file(s) to be searched; can include path",
      "    and wildcard specification if desired",
      "  @listfile provides file name that contains a list of files to be processed",
      "  >filename is standard DOS redirection, letting you send results to a file",
      "    instead of to the screen",
  };
}

// Explains the search expression that page two announces as "described below". The empty last line
// leaves a gap before whatever is printed next.
std::vector<std::string> usagePageThree() {
  return {
      "for search, the syntax is:",
      "  [ ( ]... search_item [ boolean [ ( ]... search_item [ ) ]...] [ ) ]...",
      "where:",
      "  ( and )     are used to group items",
      "  search_item is shown below",
      "  boolean     is AND, OR, or XOR (NOT is included with search_item)",
      "",
      "for search_item, the syntax is:",
      "  [ NOT ] \"string\" [ column | col1/col2 ]",
      "where:",
      "  NOT     is obvious",
      "  string  the string to search; the quotation marks are typically not",
      "          required unless the string contains a space or a reserved word;",
      "          can include hexadecimal codes (see below)",
      "  column  is the column in which the string must start.",
      "  col1/col2 says the string must begin between col1 and col2.",
      "",
      "Example:",
      "  TRAWL \"to be\" 12 HAMLET.TXT",
      "  TRAWL /I ( apple OR pear ) AND \"fruit salad\" MENU.TXT >RESULT.TXT",
      "",
  };
}

namespace {

void printPage(Output& output, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) output.printLine(line);
}

}  // namespace

// Reads the color setting at the moment of the call, so a /MONO or /COLOR handled earlier in the
// run already counts, while one further right on the command line does not. No key is awaited here
// after the third page.
void UsageScreen::writeUsageScreen() {
  pager_.setLogoText(
      loadLogo(console_, process_, fileSystem_, settings_.useColor, "TRWLOGO.ADD", 1));
  // The logo text must have been set in the pager by now, since the banner is built from what the
  // pager returns.
  printPage(pager_, usagePageOne(pager_.logoText()));
  pager_.waitForKey("-- more --", true);
  printPage(pager_, usagePageTwo());
  pager_.waitForKey("-- more --", true);
  printPage(pager_, usagePageThree());
}

// Where standard output is not the terminal, which would show the message,
// it goes to standard error as well.
void UsageScreen::writeMessage(std::string_view message) {
  pager_.printLine(message);
  // The "trawl: " prefix is added only to this copy, where the line may stand among the output of
  // other programs; the line above prints the message bare.
  pager_.errorLine("trawl: " + std::string(message), ErrorWhen::kAwayFromTerminal);
}

}  // namespace trawl
