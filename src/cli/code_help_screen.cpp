#include "cli/code_help_screen.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/run_end.h"
#include "scan/paged_output.h"

namespace trawl {
namespace {

// Line-drawing characters of the PC character set.
constexpr char kTopLeft = '\xDA';
constexpr char kTopTee = '\xC2';
constexpr char kTopRight = '\xBF';
constexpr char kLeftTee = '\xC3';
constexpr char kCross = '\xC5';
constexpr char kRightTee = '\xB4';
constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';

constexpr int kColumnsPerRow = 5;
constexpr int kRowsPerPart = 20;
constexpr int kCodesPerPart = kColumnsPerRow * kRowsPerPart;
constexpr int kCellWidth = 13;
constexpr int kFirstTableRow = 4;
constexpr int kPromptRow = 24;

constexpr std::array<std::string_view, 5> kIntroduction = {
    "The following table shows the hexadecimal and decimal codes for all characters",
    "in the IBM character set.  Hexadecimal codes consist of sets of two characters",
    "preceded by &H.  Decimal codes are entered as a three-digit number preceded by",
    "a backslash (\\).  For example, the code for an equal sign can be entered into",
    "this program either by &H3D or \\061.  NOTE--Do not use &Hxx under WinNT.",
};

constexpr std::array<std::string_view, 9> kSpecialCodes = {
    "  Tab                  \\009  &H09", "  Line feed            \\010  &H0A",
    "  Carriage return      \\013  &H0D", "  Page eject           \\012  &H0C",
    "  End of file          \\026  &H1A", "  Escape               \\027  &H1B",
    "  Null                 \\000  &H00", "  Space                \\032  &H20",
    "  Invisible space      \\255  &HFF",
};

// The program's own text on standard output, shown as PC glyphs on a terminal.
void printOwnLine(Output& output, std::string_view text) {
  output.printLine(text, TextOrigin::kOwn);
}

// A frame line: the left end, then five runs of horizontal bars joined by the
// inner joint, then the right end.
std::string frameLine(char left, char joint, char right) {
  std::string line(1, left);
  for (int column = 0; column < kColumnsPerRow; ++column) {
    if (column > 0) line += joint;
    line.append(kCellWidth, kHorizontal);
  }
  line += right;
  return line;
}

std::string headingLine() {
  std::string line;
  for (int column = 0; column < kColumnsPerRow; ++column) {
    line += kVertical;
    line += " dec  hex ch ";
  }
  line += kVertical;
  return line;
}

// " \ddd &Hxx c " for a character code; blanks past the last code.
std::string codeCell(int code) {
  if (code > 255) return std::string(kCellWidth, ' ');
  char notation[32];
  std::snprintf(notation, sizeof notation, " \\%03d &H%02X ", code, code);
  std::string cell(notation);
  cell += static_cast<char>(code);
  cell += ' ';
  return cell;
}

std::string tableRow(int part, int row) {
  std::string line;
  for (int column = 0; column < kColumnsPerRow; ++column) {
    line += kVertical;
    line += codeCell(column * kRowsPerPart + part * kCodesPerPart + row);
  }
  line += kVertical;
  return line;
}

void showPart(Console& console, Pager& pager, int part) {
  printOwnLine(pager, frameLine(kTopLeft, kTopTee, kTopRight));
  printOwnLine(pager, headingLine());
  printOwnLine(pager, frameLine(kLeftTee, kCross, kRightTee));
  // The rows go straight into the screen cells, so that control characters
  // show as their glyphs.
  for (int row = 0; row < kRowsPerPart; ++row) {
    console.writeScreenRow(tableRow(part, row), row + kFirstTableRow, 1);
  }
  console.moveCursor(kPromptRow, 1);
  pager.waitForKey("--more-- ", true);
}

}  // namespace

void codeHelpScreen(Console& console, Pager& pager) {
  console.restoreRomFont();
  for (std::string_view line : kIntroduction) printOwnLine(pager, line);
  printOwnLine(pager, "");
  pager.waitForKey("--more--  The three-part table follows", true);
  for (int part = 0; part < 3; ++part) showPart(console, pager, part);
  printOwnLine(pager, "Note:  Special codes:");
  printOwnLine(pager, "");
  for (std::string_view line : kSpecialCodes) printOwnLine(pager, line);
  endRun(255);
}

}  // namespace trawl
