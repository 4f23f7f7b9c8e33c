#pragma once

#include <deque>

#include "platform/keyboard.h"

namespace trawl {

// A keyboard of keys queued in advance. pollKey takes the next key of
// waiting; waitForKey takes it too, or else the next key of typedAtPrompts
// (Escape when nothing is queued, so that a test never hangs on a prompt that
// it did not expect).
class KeyQueue : public Keyboard {
 public:
  std::optional<Key> pollKey() override;
  void discardKeys() override;
  std::optional<Key> waitForKey() override;
  bool waitEndedByResume() const override { return resumed_; }

  std::deque<Key> waiting;         // keys already typed
  std::deque<Key> typedAtPrompts;  // one is typed at each prompt
  int waits = 0;
  int polls = 0;
  int discards = 0;
  // Waits that end without a key, as when the program is stopped and
  // continued at a prompt, before the next wait takes a key.
  int resumesAtNextWait = 0;

 private:
  bool resumed_ = false;
};

}  // namespace trawl
