#pragma once

#include <string_view>

namespace trawl {

// Where a text written to standard output comes from. Text from files, names
// and parameters passes as valid UTF-8 where it is; the program's own texts
// are always shown as code page 437 glyphs on a terminal.
enum class TextOrigin { kExternal, kOwn };

// When a line goes to standard error: always, or only where standard output
// is not the terminal, which shows the same news already.
enum class ErrorWhen { kAlways, kAwayFromTerminal };

// Interface through which everything the program prints goes, in the order
// it is printed. The real implementation is the Pager.
class Output {
 public:
  virtual ~Output() = default;
  // A message, warning, note or DEBUG line and a line end, not counted
  // toward the page.
  virtual void printLine(std::string_view text, TextOrigin origin = TextOrigin::kExternal) = 0;
  // Text without a line end, not counted toward the page.
  virtual void print(std::string_view text, TextOrigin origin = TextOrigin::kExternal) = 0;
  // An output line (a hit, a header, a count line) and a line end, first
  // pausing when the page is full.
  virtual void pagedLine(std::string_view text) = 0;
  // The colours of what is printed next.
  virtual void setColor(int foreground, int background) = 0;
  // A line on standard error ("trawl: ..."), in order with what is printed.
  virtual void errorLine(std::string_view text, ErrorWhen when) = 0;
  // Makes what was printed show now on a terminal; output into a file or a
  // pipe keeps its buffer.
  virtual void showNow() = 0;
};

}  // namespace trawl
