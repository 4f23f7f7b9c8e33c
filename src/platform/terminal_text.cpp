/*
 * Turns text into the bytes a terminal is to receive, moving a CursorModel along with what they
 * show. Construction settles once, for the chosen locale, what each of the 256 codes looks like as
 * a glyph; append then takes the UTF-8 or the eight-bit path, and both look glyphs up in that
 * table. The C calls that follow the current locale run with the chosen one set for the calling
 * thread, and the former one is put back afterwards.
 */
#include "platform/terminal_text.h"

#include <langinfo.h>
#include <wchar.h>

#include <cstring>

#include "platform/cp437.h"
#include "platform/safe_text.h"

namespace trawl {
namespace {

bool isPrintableAscii(unsigned char byte) { return byte >= 32 && byte < 127; }

// Moves the cursor over a byte that passes unchanged and is no printable one.
void followControl(unsigned char byte, CursorModel& cursor) {
  if (byte == '\t') cursor.tab();
  if (byte == '\n') cursor.lineFeed();
  if (byte == '\r') cursor.carriageReturn();
}

// The length of the run of printable ASCII bytes at the start of text.
size_t printableRun(std::string_view text) {
  size_t length = 0;
  while (length < text.size() && isPrintableAscii(static_cast<unsigned char>(text[length]))) {
    ++length;
  }
  return length;
}

}  // namespace

TerminalText TerminalText::forLocale(const char* name) {
  locale_t locale = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0))
    locale = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  LocaleHandle handle(locale, freelocale);
  const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
  return TerminalText(std::move(handle), utf8);
}

TerminalText::TerminalText(LocaleHandle locale, bool utf8)
    : locale_(std::move(locale)), utf8_(utf8) {
  // wcrtomb takes no locale argument and follows the thread's current one, so without this switch
  // the table would be built for another character set.
  const locale_t previous = uselocale(locale_.get());
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = cp437Glyph(static_cast<uint8_t>(code));
    std::string& shown = glyphs_[code];
    if (glyph < 0x80) {
      shown = std::string(1, static_cast<char>(glyph));
    } else if (utf8_) {
      appendUtf8(shown, glyph);
    } else {
      char bytes[MB_LEN_MAX];
      mbstate_t state{};
      const size_t length = wcrtomb(bytes, static_cast<wchar_t>(glyph), &state);
      // wcrtomb answers -1 for a character the locale cannot express; the '?' stands in for it in
      // one column.
      shown = length == static_cast<size_t>(-1) ? std::string("?") : std::string(bytes, length);
    }
  }
  uselocale(previous);
}

int TerminalText::widthOf(char32_t codePoint) const {
  const locale_t previous = uselocale(locale_.get());
  const int width = wcwidth(static_cast<wchar_t>(codePoint));
  uselocale(previous);
  // A character the locale does not know still takes a column on most terminals.
  return width < 0 ? 1 : width;
}

void TerminalText::append(std::string_view text, TextOrigin origin, std::string& out,
                          CursorModel& cursor) const {
  if (utf8_) {
    appendUtf8Text(text, origin, out, cursor);
  } else {
    appendEightBitText(text, origin, out, cursor);
  }
}

void TerminalText::appendUtf8Text(std::string_view text, TextOrigin origin, std::string& out,
                                  CursorModel& cursor) const {
  size_t i = 0;
  while (i < text.size()) {
    // Ordinary text is copied in whole runs: "ab\tc" goes out as a run of 2, the tab, then a run
    // of 1.
    const size_t run = printableRun(text.substr(i));
    if (run > 0) {
      out.append(text.substr(i, run));
      cursor.printRun(run);
      i += run;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    if (passesAsControl(byte)) {
      out += static_cast<char>(byte);
      followControl(byte, cursor);
      ++i;
      continue;
    }
    // The program's own bytes from 128 up skip the decoding, since neighbouring ones could happen
    // to form valid UTF-8.
    if (byte >= 0x80 && origin == TextOrigin::kExternal) {
      const PassingCharacter decoded = passingCharacterAt(text.substr(i));
      if (decoded.length > 0) {
        out.append(text.substr(i, decoded.length));
        cursor.print(widthOf(decoded.codePoint));
        i += decoded.length;
        continue;
      }
    }
    // Only one byte is used up, so a character may still begin at the next one. The glyph can be
    // several bytes long in UTF-8, yet it counts as one column.
    out.append(glyphs_[byte]);
    cursor.print(1);
    ++i;
  }
}

void TerminalText::appendEightBitText(std::string_view text, TextOrigin origin, std::string& out,
                                      CursorModel& cursor) const {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (passesAsControl(byte)) {
      out += c;
      followControl(byte, cursor);
      continue;
    }
    if (isPrintableAscii(byte) || byte == 0) {
      out += byte == 0 ? ' ' : c;
    } else if (origin == TextOrigin::kOwn) {
      out.append(glyphs_[byte]);
    } else {
      // In the ISO 8859 sets 128 to 159 are control codes, so byte 155 becomes '?' while 233 goes
      // out as it is.
      out += byte >= 160 ? c : '?';
    }
    cursor.print(1);
  }
}

void TerminalText::appendGlyphs(std::string_view text, std::string& out) const {
  // No cursor moves here; a caller that follows one has to account for the columns.
  for (const char c : text) out.append(glyphs_[static_cast<unsigned char>(c)]);
}

}  // namespace trawl
