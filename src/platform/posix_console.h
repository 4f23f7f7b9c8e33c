#pragma once

#include "platform/console.h"
#include "platform/output_writer.h"

namespace trawl {

// The console on POSIX: standard output, and the terminal when there is one.
class PosixConsole : public Console {
 public:
  PosixConsole();

  void write(std::string_view text, TextOrigin origin) override;
  void flush() override { out_.flush(); }
  bool stdoutIsRedirected() const override { return redirected_; }

  void clearScreen() override;
  void setColor(int foreground, int background) override;
  int cursorRow() const override { return 1; }
  int cursorColumn() const override { return 1; }
  void moveCursor(int row, int column) override;
  ScreenCell readCell(int row, int column) const override;
  int screenRows() const override { return 25; }
  int screenColumns() const override { return 80; }
  void writeScreenRow(std::string_view text, int row, int column) override;
  bool isVgaPresent() const override { return false; }
  void loadFontGlyph(uint8_t, std::span<const uint8_t, 16>) override {}
  void restoreRomFont() override {}
  void restoreTerminal() override {}

 private:
  OutputWriter out_;
  bool redirected_;
};

}  // namespace trawl
