// Terminal text rendering: no byte of a file, nor of the program's own
// texts, reaches the terminal as a control code or an escape sequence.
#include "platform/terminal_text.h"

#include "fuzz_input.h"
#include "platform/cursor_model.h"

namespace {

using trawl::fuzz::require;

// Well-formed UTF-8 without C0 controls (but tab, line feed and carriage
// return), DEL or C1 controls.
void requireSafeUtf8(std::string_view shown) {
  for (size_t i = 0; i < shown.size();) {
    const auto lead = static_cast<unsigned char>(shown[i]);
    if (lead < 0x80) {
      require(lead >= 32 ? lead != 127 : lead == '\t' || lead == '\n' || lead == '\r',
              "no control code but tab, line feed and carriage return");
      ++i;
      continue;
    }
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    require(lead >= 0xC2 && lead <= 0xF4 && i + length <= shown.size(), "well-formed UTF-8");
    char32_t codePoint = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(shown[i + k]);
      require((next & 0xC0) == 0x80, "well-formed UTF-8");
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    require(codePoint >= 0xA0, "no C1 control");
    i += length;
  }
}

void requireSafeEightBit(std::string_view shown) {
  for (const char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    require(byte >= 32 ? byte != 127 && (byte < 128 || byte >= 160)
                       : byte == '\t' || byte == '\n' || byte == '\r',
            "no control code but tab, line feed and carriage return");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trawl;
  static const TerminalText utf8 = TerminalText::forLocale("C.UTF-8");
  static const TerminalText eightBit = TerminalText::forLocale("C");
  require(utf8.utf8() && !eightBit.utf8(), "the locales are those asked for");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const TextOrigin origin : {TextOrigin::kExternal, TextOrigin::kOwn}) {
    std::string shown;
    CursorModel cursor(25, 80);
    utf8.append(text, origin, shown, cursor);
    requireSafeUtf8(shown);
    shown.clear();
    eightBit.append(text, origin, shown, cursor);
    requireSafeEightBit(shown);
  }
  return 0;
}
