#include "platform/key_decoder.h"

namespace trawl {
namespace {

constexpr uint8_t kEscapeByte = 27;

bool isFinalByte(uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool isSequenceByte(uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; }

// Takes the bytes after CSI or SS3 up to and including the final byte.
void takeSequence(KeyBytes& bytes, bool linuxFunctionKeys) {
  bool first = true;
  while (const std::optional<uint8_t> byte = bytes.peek(kKeySequenceWaitMilliseconds)) {
    if (!isSequenceByte(*byte)) return;
    bytes.take();
    // The Linux console sends F1 to F5 as CSI [ and a letter.
    if (first && linuxFunctionKeys && *byte == '[') {
      if (bytes.peek(kKeySequenceWaitMilliseconds)) bytes.take();
      return;
    }
    if (isFinalByte(*byte)) return;
    first = false;
  }
}

void takeUtf8Continuation(uint8_t lead, KeyBytes& bytes) {
  int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  while (continuation-- > 0) {
    const std::optional<uint8_t> byte = bytes.peek(kKeySequenceWaitMilliseconds);
    if (!byte || (*byte & 0xC0) != 0x80) return;
    bytes.take();
  }
}

}  // namespace

Key decodeKey(uint8_t first, KeyBytes& bytes) {
  if (first != kEscapeByte) {
    takeUtf8Continuation(first, bytes);
    return first;
  }
  const std::optional<uint8_t> next = bytes.peek(kKeySequenceWaitMilliseconds);
  // A second escape byte begins a key of its own.
  if (!next || *next == kEscapeByte) return kEscapeKey;
  bytes.take();
  if (*next == '[' || *next == 'O') {
    takeSequence(bytes, *next == '[');
  } else {
    takeUtf8Continuation(*next, bytes);
  }
  return kExtendedKey;
}

}  // namespace trawl
