/*
 * Filters bytes through a 256-entry table, one lookup per byte, whatever the table replaces.
 */
#include "scan/translate_bytes.h"

namespace trawl {

void translateBytes(std::span<char> bytes, const TranslationTable& table) {
  // Where char is signed, a byte from 128 on would be a negative index without the inner cast.
  for (char& c : bytes) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
}

TranslationTable defaultTranslationTable() {
  TranslationTable table{};
  for (int c = 0; c < 256; ++c) {
    const bool kept = c == '\t' || (c >= 32 && c <= 126);
    table[c] = static_cast<unsigned char>(kept ? c : ' ');
  }
  return table;
}

}  // namespace trawl
