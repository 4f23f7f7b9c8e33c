#pragma once

#include <string_view>

namespace trawl {

struct Run;
class Console;

// Writes one output line (hits, headers, count lines) and a line end, first
// pausing with "-- More --" when the page is full.
void pagedPrint(Run& run, std::string_view text);

// Writes a message, warning, note or debug line and a line end straight to
// standard output, not counted toward the page.
void printLine(Run& run, std::string_view text);

// The program's one key prompt. Shows nothing and waits for nothing when
// standard output is not the console. Escape ends the run with status 255.
void waitForKey(Run& run, std::string_view prompt, bool clearAfter);

// The current foreground (0 to 31) and background (0 to 7) colours.
struct Colors {
  int foreground = 7;
  int background = 0;
};

// Finds the colours text is written in by writing the top-left cell again
// and reading its attribute back; the cell is left as it was.
Colors GETCOLOR(Console& console);

// Foreground bits 0 to 3 plus 16 when bit 7 (blink) is set; background bits 4 to 6.
Colors splitAttribute(int attribute);

// Blanks the cursor's row from the cursor to the last column, in the attribute
// of the cell under the cursor; the cursor stays.
void clearToLineEnd(Console& console);

}  // namespace trawl
