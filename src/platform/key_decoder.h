#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace trawl {

// The bytes a terminal sends for keys, with a bounded wait for the next one.
class KeyBytes {
 public:
  virtual ~KeyBytes() = default;
  // The next byte without taking it, waiting up to waitMilliseconds for it;
  // nothing when none came.
  virtual std::optional<uint8_t> peek(int waitMilliseconds) = 0;
  virtual void take() = 0;
};

// How long the bytes of one key may be apart: an escape byte with nothing
// after it within this time is the Escape key.
inline constexpr int kKeySequenceWaitMilliseconds = 50;

// Reads the rest of the key that begins with first. An escape byte alone is
// Escape; an escape sequence (an arrow or function key, Alt with a key) is one
// kExtendedKey; a UTF-8 character is one key, its first byte.
Key decodeKey(uint8_t first, KeyBytes& bytes);

}  // namespace trawl
