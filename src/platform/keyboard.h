#pragma once

#include <optional>

namespace trawl {

// A key as the program sees it: an ordinary character code, or kExtendedKey
// for a key that has no character (an arrow, a function key).
using Key = int;
inline constexpr Key kEscapeKey = 27;
inline constexpr Key kExtendedKey = 256;

// Interface to the keyboard. Abstract so it can be replaced by a key queue in
// tests; the real implementation is PosixKeyboard.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Takes one waiting key without blocking.
  virtual std::optional<Key> pollKey() = 0;
  // Takes and drops every waiting key.
  virtual void discardKeys() = 0;
  // Waits for a key and takes it; returns nothing at once when there is no
  // keyboard to wait on.
  virtual std::optional<Key> waitForKey() = 0;
  // Whether the last waitForKey ended without a key because the program was
  // stopped and then continued in the foreground, after which the screen may
  // have changed. A keyboard that cannot be stopped answers false.
  virtual bool waitEndedByResume() const { return false; }
};

}  // namespace trawl
