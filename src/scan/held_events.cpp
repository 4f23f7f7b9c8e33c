/*
 * Stores a scan's events as bytes in one string and plays them back to a sink. Each event is a tag
 * byte followed by its fields, and tellHeld must take the fields in the order the hold functions
 * wrote them. Numbers are kept in the machine's own byte order, so the bytes are meant for the
 * same kind of machine.
 */
#include "scan/held_events.h"

#include <cstring>

namespace trawl {
namespace {

enum Event : char { kBegin = 'B', kHit = 'H', kNote = 'N', kHostError = 'R', kEnd = 'E' };

template <typename Value>
void appendValue(std::string& held, Value value) {
  held.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The length goes first, so the text may hold any byte. A hit on "ab" takes 15 bytes: tag 1, line
// number 8, length 4, text 2.
void appendText(std::string& held, std::string_view text) {
  appendValue(held, static_cast<uint32_t>(text.size()));
  held.append(text);
}

template <typename Value>
Value takeValue(std::string_view& held) {
  Value value;
  // Copied rather than read through a pointer, since the value may lie at an unaligned offset.
  std::memcpy(&value, held.data(), sizeof value);
  held.remove_prefix(sizeof value);
  return value;
}

// The result points into the held bytes and is valid only as long as they are.
std::string_view takeText(std::string_view& held) {
  const uint32_t size = takeValue<uint32_t>(held);
  const std::string_view text = held.substr(0, size);
  held.remove_prefix(size);
  return text;
}

}  // namespace

void holdBegin(std::string& held, std::string_view name) {
  held.push_back(kBegin);
  appendText(held, name);
}

void holdHit(std::string& held, std::string_view line, int64_t lineNumber) {
  held.push_back(kHit);
  appendValue(held, lineNumber);
  appendText(held, line);
}

void holdNote(std::string& held, std::string_view text) {
  held.push_back(kNote);
  appendText(held, text);
}

void holdHostError(std::string& held, std::string_view error) {
  held.push_back(kHostError);
  appendText(held, error);
}

void holdEnd(std::string& held, bool stopped) {
  held.push_back(kEnd);
  held.push_back(stopped ? 1 : 0);
}

void tellHeld(std::string_view held, FileSink& sink, int64_t lineBase) {
  while (!held.empty()) {
    const char event = held.front();
    held.remove_prefix(1);
    switch (event) {
      case kBegin:
        sink.beginFile(takeText(held));
        break;
      case kHit: {
        // Taken in a statement of its own: the order in which call arguments are evaluated is not
        // fixed, and the number must leave held before the text.
        const int64_t lineNumber = takeValue<int64_t>(held);
        sink.hit(takeText(held), lineBase + lineNumber);
        break;
      }
      case kNote:
        sink.note(takeText(held));
        break;
      case kHostError:
        sink.hostError(takeText(held));
        break;
      // This is kEnd, whose one field is the stopped byte.
      default:
        sink.endFile(held.front() != 0);
        held.remove_prefix(1);
        break;
    }
  }
}

}  // namespace trawl
