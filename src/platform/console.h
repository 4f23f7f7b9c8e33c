#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/output.h"

namespace trawl {

// One cell of the text screen: its character and colour attribute.
struct ScreenCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
};

// A pair of text colours of the 16-colour palette: foreground 0 to 31 (16 to
// 31 blinking), background 0 to 7.
struct Colors {
  int foreground = 7;
  int background = 0;
  bool operator==(const Colors&) const = default;
};

// The attribute byte of a pair of colours: foreground in bits 0 to 3, blinking
// in bit 7, background in bits 4 to 6; and the colours of an attribute.
inline uint8_t attributeOf(Colors colors) {
  return static_cast<uint8_t>((colors.foreground & 15) | ((colors.background & 7) << 4) |
                              ((colors.foreground & 16) ? 128 : 0));
}
inline Colors colorsOf(uint8_t attribute) {
  return {(attribute & 15) | ((attribute & 128) ? 16 : 0), (attribute >> 4) & 7};
}

// Interface to standard output and the text screen. Standard output has one
// buffered writer, flushed before every screen operation and key wait. Abstract
// so it can be replaced by an in-memory screen in tests; the real
// implementation is PosixConsole.
class Console {
 public:
  virtual ~Console() = default;

  // Standard output. Bytes reach redirected output exactly as given.
  virtual void write(std::string_view text, TextOrigin origin = TextOrigin::kExternal) = 0;
  virtual void flush() = 0;
  // Flushes standard output when it is the console, so that text shows as it
  // is found; redirected output keeps its large buffer.
  virtual void flushToScreen() = 0;
  // False when standard output is the console.
  virtual bool stdoutIsRedirected() const = 0;
  // The line end that TRAWL writes after each of its own lines: one line
  // feed, or CR LF where the system's text files end their lines so.
  virtual std::string_view lineEnd() const { return "\n"; }
  // Standard error: one line and its line end, written after standard output
  // is flushed, so that the two keep their order where they share a terminal.
  virtual void writeErrorLine(std::string_view line) = 0;

  // Screen operations. Rows and columns count from 1.
  virtual void clearScreen() = 0;
  virtual void setColor(int foreground, int background) = 0;
  // A console that cannot read its cells back (a terminal) answers false;
  // currentColors then tells the colours last set.
  virtual bool cellsReadable() const = 0;
  virtual Colors currentColors() const = 0;
  virtual int cursorRow() const = 0;
  virtual int cursorColumn() const = 0;
  virtual void moveCursor(int row, int column) = 0;
  // A console that cannot read its cells back answers a blank in the colours
  // last set.
  virtual ScreenCell readCell(int row, int column) const = 0;
  virtual int screenRows() const = 0;
  virtual int screenColumns() const = 0;
  // Writes count blanks in the attribute from the cursor on, never past the
  // end of its row; the cursor and the current colours stay as they are.
  virtual void writeBlanks(int count, uint8_t attribute) = 0;
  // Puts the characters into the cells from (row, column) on, keeping the
  // cells' attributes; interprets no control code and leaves the cursor.
  virtual void writeScreenRow(std::string_view text, int row, int column) = 0;

  // The display adapter's character generator.
  virtual bool isVgaPresent() const = 0;
  virtual void loadFontGlyph(uint8_t code, std::span<const uint8_t, 16> bitmap) = 0;
  virtual void restoreRomFont() = 0;

  // Puts the terminal back as it was found: mode, colours, font.
  virtual void restoreTerminal() = 0;
};

}  // namespace trawl
