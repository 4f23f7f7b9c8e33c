#pragma once

#include <array>
#include <span>

namespace trawl {

// What every byte becomes: the lookup table of the filter.
using TranslationTable = std::array<unsigned char, 256>;

// Replaces every byte b by entry b of the table, in place.
void translateBytes(std::span<char> bytes, const TranslationTable& table);

// The table used when the filter is on and no filter file was loaded: tab
// and 32 to 126 stay, every other byte becomes a space.
TranslationTable defaultTranslationTable();

}  // namespace trawl
