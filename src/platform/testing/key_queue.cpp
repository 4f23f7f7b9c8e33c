/*
 * Serves keys from two queues and counts the calls; a wait first uses up a pending resume, then a
 * key of waiting, then one of typedAtPrompts.
 */
#include "platform/testing/key_queue.h"

namespace trawl {

std::optional<Key> KeyQueue::pollKey() {
  ++polls;
  if (waiting.empty()) return std::nullopt;
  const Key key = waiting.front();
  waiting.pop_front();
  return key;
}

void KeyQueue::discardKeys() {
  ++discards;
  waiting.clear();
}

std::optional<Key> KeyQueue::waitForKey() {
  ++waits;
  resumed_ = resumesAtNextWait > 0;
  if (resumed_) {
    --resumesAtNextWait;
    return std::nullopt;
  }
  // Going through pollKey raises polls as well as waits.
  if (!waiting.empty()) return pollKey();
  if (typedAtPrompts.empty()) return kEscapeKey;
  const Key key = typedAtPrompts.front();
  typedAtPrompts.pop_front();
  return key;
}

}  // namespace trawl
