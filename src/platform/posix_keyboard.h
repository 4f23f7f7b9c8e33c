#pragma once

#include "platform/keyboard.h"

namespace trawl {

// The keyboard on POSIX: the terminal chosen by the console, when there is one.
class PosixKeyboard : public Keyboard {
 public:
  std::optional<Key> pollKey() override { return std::nullopt; }
  void discardKeys() override {}
  std::optional<Key> waitForKey() override { return std::nullopt; }
};

}  // namespace trawl
