/*
 * Checks how many bytes decodeKey takes for one key and which key it reports. The first byte is
 * handed over directly and the rest wait in a TimedBytes queue, which imitates their arrival
 * without any real waiting. After the call the test compares the key and the number of bytes left
 * for the next one.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace trawl {
namespace {

// Bytes that arrive each after a delay, in milliseconds, since the one before.
struct TimedByte {
  uint8_t byte;
  // Bytes without a delay are there at once, as in a sequence sent by one key press.
  int delay = 0;
};

class TimedBytes : public KeyBytes {
 public:
  explicit TimedBytes(std::vector<TimedByte> bytes) : bytes_(bytes.begin(), bytes.end()) {}
  std::optional<uint8_t> peek(int waitMilliseconds) override {
    // A byte that would come later than the caller is ready to wait counts as not there, and it
    // stays in the queue.
    if (bytes_.empty() || bytes_.front().delay > waitMilliseconds) return std::nullopt;
    // Once seen the byte has arrived, so a later peek with a shorter wait must still find it.
    bytes_.front().delay = 0;
    return bytes_.front().byte;
  }
  // Needs a byte in the queue, so a peek that returned one has to come first.
  void take() override { bytes_.pop_front(); }
  size_t left() const { return bytes_.size(); }

 private:
  std::deque<TimedByte> bytes_;
};

std::vector<TimedByte> together(const std::string& bytes) {
  std::vector<TimedByte> timed;
  // The cast keeps bytes above 127 positive where char is signed.
  for (const char c : bytes) timed.push_back({static_cast<uint8_t>(c)});
  return timed;
}

TEST(DecodeKey, TellsEscapeFromTheSequencesOfOtherKeys) {
  const struct {
    const char* name;
    std::vector<TimedByte> rest;  // after the first byte
    uint8_t first;
    Key key;
    // The two delays bound the wait after Escape: x after 30 ms makes an Alt key, after 60 ms a
    // separate key that stays in the queue. Of a UTF-8 letter the first byte is the key and its
    // continuation bytes are taken, so after E2 82 AC only the x is left.
    size_t left;
  } cases[] = {
      {"lone Escape", {}, 27, kEscapeKey, 0},
      {"Escape, a key after 60 ms", {{'x', 60}}, 27, kEscapeKey, 1},
      {"Escape twice", together("\x1b"), 27, kEscapeKey, 1},
      {"Alt-x", {{'x', 30}}, 27, kExtendedKey, 0},
      {"arrow", together("[A"), 27, kExtendedKey, 0},
      {"arrow, then a key", together("[Ab"), 27, kExtendedKey, 1},
      {"application arrow", together("OA"), 27, kExtendedKey, 0},
      {"F5", together("[15~"), 27, kExtendedKey, 0},
      {"Ctrl-Up", together("[1;5A"), 27, kExtendedKey, 0},
      {"Linux console F1", together("[[A"), 27, kExtendedKey, 0},
      {"cut sequence", together("[1"), 27, kExtendedKey, 0},
      {"sequence, then Escape", together("[A\x1b"), 27, kExtendedKey, 1},
      {"letter", {}, 'a', 'a', 0},
      {"letter, then a letter", together("b"), 'a', 'a', 1},
      {"UTF-8 letter", together("\xa9"), 0xC3, 0xC3, 0},
      {"three-byte UTF-8",
       together("\x82\xac"
                "x"),
       0xE2, 0xE2, 1},
  };
  for (const auto& c : cases) {
    TimedBytes bytes(c.rest);
    EXPECT_EQ(decodeKey(c.first, bytes), c.key) << c.name;
    EXPECT_EQ(bytes.left(), c.left) << c.name;
  }
}

}  // namespace
}  // namespace trawl
