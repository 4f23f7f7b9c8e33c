#include "platform/posix_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/terminal_mode.h"

namespace trawl {

bool PosixKeyboard::readBytes(int waitMilliseconds) {
  const int fd = terminal_.keyboardFd();
  if (waitMilliseconds != 0) {
    pollfd ready{fd, POLLIN, 0};
    const int count = ::poll(&ready, 1, waitMilliseconds);
    if (count <= 0) return false;
  }
  unsigned char bytes[64];
  const ssize_t count = ::read(fd, bytes, sizeof bytes);
  if (count <= 0) {
    // Nothing waiting reads as 0 in the key mode; after poll said there was
    // something, 0 means the terminal hung up.
    if (count == 0 && waitMilliseconds != 0) closed_ = true;
    return false;
  }
  pending_.insert(pending_.end(), bytes, bytes + count);
  return true;
}

std::optional<uint8_t> PosixKeyboard::peek(int waitMilliseconds) {
  if (pending_.empty() && !readBytes(waitMilliseconds)) return std::nullopt;
  return pending_.front();
}

Key PosixKeyboard::nextKey() {
  const uint8_t first = pending_.front();
  pending_.pop_front();
  return decodeKey(first, *this);
}

std::optional<Key> PosixKeyboard::pollKey() {
  if (closed_ || !terminal_.keysUsable()) return std::nullopt;
  if (pending_.empty() && !readBytes(0)) return std::nullopt;
  return nextKey();
}

void PosixKeyboard::discardKeys() {
  pending_.clear();
  if (!closed_ && terminal_.keysUsable()) ::tcflush(terminal_.keyboardFd(), TCIFLUSH);
}

std::optional<Key> PosixKeyboard::waitForKey() {
  // A signal (a stop and continue, a resized window) ends a wait early; the
  // foreground is tested again before the next one. Continued in the
  // foreground, the wait ends without a key, so that the prompt is shown again.
  resumed_ = false;
  const int resumes = foregroundResumeCount();
  while (!closed_ && terminal_.keysUsable()) {
    if (!pending_.empty() || readBytes(-1)) return nextKey();
    if (foregroundResumeCount() != resumes) {
      resumed_ = true;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace trawl
