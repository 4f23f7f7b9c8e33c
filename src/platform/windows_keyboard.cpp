/*
 * Turns the console's input records into keys. Polling and waiting both take records one at a time
 * through takeEvent, which lets keyOfPress decide what a press means, and go on until a press
 * yields a key or reading fails. Records that yield no key are used up on the way.
 */
#include "platform/windows_keyboard.h"

#include <windows.h>

#include "platform/console_text.h"

namespace trawl {

std::optional<Key> keyOfPress(unsigned virtualKey, char16_t character) {
  switch (virtualKey) {
    case VK_ESCAPE:
      return kEscapeKey;
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
      return std::nullopt;
    default:
      break;
  }
  // Arrow and function keys, for example, come with character 0.
  if (character == 0) return kExtendedKey;
  if (character < 0x80) return static_cast<Key>(character);
  return static_cast<Key>(codeOfGlyph(character));
}

// An empty result means either a record that is no key or a failed read; only failed tells them
// apart. It is set here but not cleared, so the caller starts it as false.
std::optional<Key> WindowsKeyboard::takeEvent(bool& failed) {
  INPUT_RECORD record;
  DWORD read = 0;
  if (!ReadConsoleInputW(handles_.input(), &record, 1, &read) || read == 0) {
    failed = true;
    return std::nullopt;
  }
  // Key releases are dropped too, or each keystroke would count twice.
  if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return std::nullopt;
  return keyOfPress(record.Event.KeyEvent.wVirtualKeyCode,
                    static_cast<char16_t>(record.Event.KeyEvent.uChar.UnicodeChar));
}

// Does not block: ReadConsoleInputW would wait on an empty queue, so it is reached only when a
// record is known to be there.
std::optional<Key> WindowsKeyboard::pollKey() {
  if (handles_.input() == nullptr) return std::nullopt;
  bool failed = false;
  DWORD waiting = 0;
  // Asking whether the input is signalled is what makes a console that
  // stands for a terminal (Wine's) read the keys that wait there.
  while (!failed && WaitForSingleObject(handles_.input(), 0) == WAIT_OBJECT_0 &&
         GetNumberOfConsoleInputEvents(handles_.input(), &waiting) && waiting > 0) {
    if (const std::optional<Key> key = takeEvent(failed)) return key;
  }
  return std::nullopt;
}

void WindowsKeyboard::discardKeys() {
  if (handles_.input() != nullptr) FlushConsoleInputBuffer(handles_.input());
}

std::optional<Key> WindowsKeyboard::waitForKey() {
  if (handles_.input() == nullptr) return std::nullopt;
  bool failed = false;
  while (!failed) {
    // The wait may end for a record that is no key, such as a release; the loop then waits again.
    if (WaitForSingleObject(handles_.input(), INFINITE) != WAIT_OBJECT_0) break;
    if (const std::optional<Key> key = takeEvent(failed)) return key;
  }
  return std::nullopt;
}

}  // namespace trawl
