#pragma once

#include <cstdint>
#include <deque>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/posix_terminal.h"

namespace trawl {

// The keyboard on POSIX: the terminal chosen by PosixTerminal, read only while
// TRAWL is in its foreground. Without it, polls find no key and a wait returns
// at once.
class PosixKeyboard : public Keyboard, private KeyBytes {
 public:
  explicit PosixKeyboard(PosixTerminal& terminal) : terminal_(terminal) {}

  // One read without waiting, or none when bytes are already at hand.
  std::optional<Key> pollKey() override;
  void discardKeys() override;
  std::optional<Key> waitForKey() override;
  bool waitEndedByResume() const override { return resumed_; }

 private:
  std::optional<uint8_t> peek(int waitMilliseconds) override;
  void take() override { pending_.pop_front(); }
  // Reads what the terminal has, after waiting up to waitMilliseconds (-1:
  // without end) for it to have something; false when nothing came.
  bool readBytes(int waitMilliseconds);
  Key nextKey();

  PosixTerminal& terminal_;
  std::deque<uint8_t> pending_;
  // The terminal hung up: no key will come.
  bool closed_ = false;
  bool resumed_ = false;
};

}  // namespace trawl
