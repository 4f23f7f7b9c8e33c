/*
 * Upper-cases text by looking each byte up in a 256-entry table, which is built once on first use
 * and shared by all callers. The result keeps the length of the input and does not depend on the
 * locale.
 */
#include "core/upper_case.h"

namespace trawl {
namespace {

std::array<unsigned char, 256> buildUpperCaseTable() {
  std::array<unsigned char, 256> table{};
  // Starts as identity, so bytes that neither later step touches map to themselves.
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 'a' + 'A');
  // Lower-case letters of code page 850 and their capitals.
  static constexpr unsigned char kPairs[][2] = {
      {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0xB6}, {0x84, 0x8E}, {0x85, 0xB7}, {0x86, 0x8F},
      {0x87, 0x80}, {0x88, 0xD2}, {0x89, 0xD3}, {0x8A, 0xD4}, {0x8B, 0xD8}, {0x8C, 0xD7},
      {0x8D, 0xDE}, {0x91, 0x92}, {0x93, 0xE2}, {0x94, 0x99}, {0x95, 0xE3}, {0x96, 0xEA},
      {0x97, 0xEB}, {0x98, 0x59}, {0x9B, 0x9D}, {0xA0, 0xB5}, {0xA1, 0xD6}, {0xA2, 0xE0},
      {0xA3, 0xE9}, {0xA4, 0xA5}, {0xA6, 0x41}, {0xA7, 0x4F}, {0xC6, 0xC7}, {0xE4, 0xE5},
      {0xE7, 0xE8}, {0xEC, 0xED},
  };
  for (const auto& pair : kPairs) table[pair[0]] = pair[1];
  return table;
}

}  // namespace

const std::array<unsigned char, 256>& upperCaseTable() {
  static const std::array<unsigned char, 256> table = buildUpperCaseTable();
  return table;
}

std::string upperCase(std::string_view text) {
  const auto& table = upperCaseTable();
  std::string result(text);
  // Where char is signed, byte 0x81 would be a negative index without the cast to unsigned char.
  for (char& c : result) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return result;
}

}  // namespace trawl
