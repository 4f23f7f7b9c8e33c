#pragma once

#include <string>
#include <string_view>

#include "core/output.h"
#include "core/run_settings.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace trawl {

// Standard output as the run writes it: messages straight through, output
// lines counted toward the page of /P with a pause when it is full, and the
// program's one key prompt. Reads the settings as they stand, so that the
// switch pass's colour choice holds for the usage screen too.
class Pager final : public Output {
 public:
  Pager(const RunSettings& settings, Console& console, Keyboard& keyboard)
      : settings_(settings), console_(console), keyboard_(keyboard) {}

  void printLine(std::string_view text, TextOrigin origin = TextOrigin::kExternal) override;
  void print(std::string_view text, TextOrigin origin = TextOrigin::kExternal) override;
  void pagedLine(std::string_view text) override;
  void setColor(int foreground, int background) override;
  void errorLine(std::string_view text, ErrorWhen when) override;
  void showNow() override { console_.flushToScreen(); }

  // The program's one key prompt. Shows nothing and waits for nothing when
  // standard output is not the console. Escape ends the run with status 255.
  // A prompt that begins with the NUL character is shown as it is; any other
  // gets the hint " -- press any key, Esc to abort". The emblem's shapes
  // leave the display font at the key.
  void waitForKey(std::string_view prompt, bool clearAfter);

  // The characters of the emblem while their shapes are in the display font.
  void setLogoText(std::string text) { logoText_ = std::move(text); }
  const std::string& logoText() const { return logoText_; }
  // Lines written through pagedLine since the last pause.
  int pageLineCount() const { return pageLineCount_; }

 private:
  // Writes the prompt in bright white and answers the column it begins at.
  int writePrompt(std::string_view text);

  const RunSettings& settings_;
  Console& console_;
  Keyboard& keyboard_;
  std::string logoText_;
  int pageLineCount_ = 0;
  // The columns a long line is counted by, taken at the page's first line
  // (the terminal may have been resized during a pause); 0 before it.
  size_t pageWidth_ = 0;
};

// The colours text is written in. Where the console can read its cells, the
// top-left cell is written again in the current colours and its attribute
// read back, and the cell is left as it was; elsewhere the console tells the
// colours last set. The colours are then set to the answer.
Colors GETCOLOR(Console& console);

// Blanks the cursor's row from the cursor to the last column, in the attribute
// of the cell under the cursor; the cursor and the current colours stay.
void clearToLineEnd(Console& console);

}  // namespace trawl
