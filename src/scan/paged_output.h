#pragma once

#include <string_view>

#include "platform/console.h"

namespace trawl {

struct Run;

// Writes one output line (hits, headers, count lines) and a line end, first
// pausing with "-- More --" when the page is full.
void pagedPrint(Run& run, std::string_view text);

// Writes a message, warning, note or debug line and a line end straight to
// standard output, not counted toward the page.
void printLine(Run& run, std::string_view text, TextOrigin origin = TextOrigin::kExternal);

// Writes "trawl: ", the name, ": " and the host's words for an error as one
// line on standard error.
void writeHostError(Run& run, std::string_view name, std::string_view error);

// The program's one key prompt. Shows nothing and waits for nothing when
// standard output is not the console. Escape ends the run with status 255.
// A prompt that begins with the NUL character is shown as it is; any other
// gets the hint " -- press any key, Esc to abort".
void waitForKey(Run& run, std::string_view prompt, bool clearAfter);

// The colours text is written in. Where the console can read its cells, the
// top-left cell is written again in the current colours and its attribute
// read back, and the cell is left as it was; elsewhere the console tells the
// colours last set. The colours are then set to the answer.
Colors GETCOLOR(Console& console);

// Foreground bits 0 to 3 plus 16 when bit 7 (blink) is set; background bits 4 to 6.
Colors splitAttribute(int attribute);

// Blanks the cursor's row from the cursor to the last column, in the attribute
// of the cell under the cursor; the cursor and the current colours stay.
void clearToLineEnd(Console& console);

}  // namespace trawl
