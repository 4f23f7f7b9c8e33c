#pragma once

#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/cursor_model.h"
#include "platform/output_writer.h"
#include "platform/posix_terminal.h"
#include "platform/terminal_text.h"

namespace trawl {

// The console on POSIX: standard output, and the terminal chosen by
// PosixTerminal for the screen operations. Text for a terminal is made safe
// and legible; redirected output gets the bytes as they are and no escape
// sequence. TERM=dumb writes no escape sequence at all, NO_COLOR no colour
// sequence; standard error on a terminal is made safe too. A terminal cannot
// be read back: the colours are the ones last set and the cursor is followed
// from what TRAWL writes.
class PosixConsole : public Console {
 public:
  explicit PosixConsole(PosixTerminal& terminal);

  void write(std::string_view text, TextOrigin origin) override;
  void flush() override { out_.flush(); }
  void flushToScreen() override {
    if (terminal_.outputKind() == OutputKind::kTerminal) out_.flush();
  }
  bool stdoutIsRedirected() const override {
    return terminal_.outputKind() != OutputKind::kTerminal;
  }
  void writeErrorLine(std::string_view line) override;

  void clearScreen() override;
  void setColor(int foreground, int background) override;
  bool cellsReadable() const override { return false; }
  Colors currentColors() const override { return colors_; }
  int cursorRow() const override { return cursor_.row(); }
  int cursorColumn() const override { return cursor_.column(); }
  void moveCursor(int row, int column) override;
  ScreenCell readCell(int row, int column) const override;
  int screenRows() const override;
  int screenColumns() const override { return cursor_.columns(); }
  void writeBlanks(int count, uint8_t attribute) override;
  void writeScreenRow(std::string_view text, int row, int column) override;
  bool isVgaPresent() const override { return false; }
  void loadFontGlyph(uint8_t, std::span<const uint8_t, 16>) override {}
  void restoreTerminal() override { terminal_.release(); }
  void restoreRomFont() override {}

 private:
  // Flushes standard output and answers whether escape sequences may go to
  // the terminal now.
  bool startScreenOperation();
  void emit(std::string_view sequence);
  void showColors(Colors colors);
  void followResize();

  PosixTerminal& terminal_;
  OutputWriter out_;
  std::optional<TerminalText> text_;
  CursorModel cursor_;
  // Standard error on a terminal is made safe as well; on the screen's own
  // terminal its lines move the cursor.
  std::optional<TerminalText> errorText_;
  bool errorOnScreen_ = false;
  bool dumb_;
  bool noColor_;
  Colors colors_;
  // The colours the terminal shows.
  Colors shownColors_;
  std::string shownText_;
};

}  // namespace trawl
