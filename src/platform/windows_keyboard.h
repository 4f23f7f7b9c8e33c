#pragma once

#include "platform/keyboard.h"
#include "platform/windows_console_handles.h"

namespace trawl {

// The keyboard on Windows: key events of the console chosen by
// WindowsConsoleHandles. Without it, polls find no key and a wait returns at
// once.
class WindowsKeyboard : public Keyboard {
 public:
  explicit WindowsKeyboard(WindowsConsoleHandles& handles) : handles_(handles) {}

  std::optional<Key> pollKey() override;
  void discardKeys() override;
  std::optional<Key> waitForKey() override;

 private:
  // Takes one input event; the key it is, if it is one.
  std::optional<Key> takeEvent(bool& failed);

  WindowsConsoleHandles& handles_;
};

// The key a key press stands for: its character (code page 437 for one from
// 128 up), Escape, or kExtendedKey for a key without a character; nothing for
// a key that only modifies others (Shift, Ctrl, Alt, the locks).
std::optional<Key> keyOfPress(unsigned virtualKey, char16_t character);

}  // namespace trawl
