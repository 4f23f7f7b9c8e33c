#pragma once

#include <locale.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/console.h"
#include "platform/cursor_model.h"

namespace trawl {

// Makes text safe and legible on a terminal, so that no byte of a searched
// file can drive it, and follows the cursor over what it shows.
// Under a UTF-8 locale tab, line feed and carriage return pass, other control
// codes and 127 show as their code page 437 glyphs, valid UTF-8 from outside
// passes, and any other byte from 128 up shows as its glyph; the program's own
// texts always show as glyphs. Under another locale controls, 127 and 128 to
// 159 show as '?' and 160 to 255 pass; the program's own texts show their
// glyphs where the locale has them. Code 0 is a blank everywhere.
class TerminalText {
 public:
  // The rules of a locale by name; "" is the locale of the environment. A
  // locale that cannot be loaded counts as the C locale.
  static TerminalText forLocale(const char* name);

  bool utf8() const { return utf8_; }

  // Appends the shown form of text to out and moves the cursor over it.
  void append(std::string_view text, TextOrigin origin, std::string& out,
              CursorModel& cursor) const;
  // Appends the glyph of every byte, control codes included, one column each.
  void appendGlyphs(std::string_view text, std::string& out) const;

 private:
  using LocaleHandle = std::shared_ptr<std::remove_pointer_t<locale_t>>;

  TerminalText(LocaleHandle locale, bool utf8);
  void appendUtf8Text(std::string_view text, TextOrigin origin, std::string& out,
                      CursorModel& cursor) const;
  void appendEightBitText(std::string_view text, TextOrigin origin, std::string& out,
                          CursorModel& cursor) const;
  int widthOf(char32_t codePoint) const;

  LocaleHandle locale_;
  bool utf8_;
  // What each code shows as when it is shown as a glyph.
  std::array<std::string, 256> glyphs_;
};

}  // namespace trawl
