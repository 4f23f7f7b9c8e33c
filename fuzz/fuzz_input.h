#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace trawl::fuzz {

// The bytes a fuzzer hands over, taken apart from the front: small numbers
// that choose options, and texts that end at a separator byte.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  // The next byte, 0 when none is left.
  uint8_t byte() {
    if (rest_.empty()) return 0;
    const auto value = static_cast<uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return value;
  }
  // The next two bytes as one number.
  uint32_t number16() { return byte() | (static_cast<uint32_t>(byte()) << 8); }
  // The text up to the next separator (dropped), or all that is left.
  std::string_view text(char separator = '\n') {
    const size_t end = rest_.find(separator);
    const std::string_view taken = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return taken;
  }
  // Every remaining text between separators.
  std::vector<std::string> texts(char separator = '\n') {
    std::vector<std::string> result;
    while (!rest_.empty()) result.emplace_back(text(separator));
    return result;
  }
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// A finding that no sanitizer sees: the broken promise, then an abort that
// the fuzzer reports with the input.
[[noreturn]] inline void broken(const char* promise) {
  std::fprintf(stderr, "broken: %s\n", promise);
  std::abort();
}
inline void require(bool holds, const char* promise) {
  if (!holds) broken(promise);
}

}  // namespace trawl::fuzz
