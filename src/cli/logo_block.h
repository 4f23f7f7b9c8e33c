#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace trawl {

// One character shape: its code and 16 scan lines from top to bottom, bit 7
// the leftmost pixel (the display adapter's 8 x 16 character format).
struct LogoGlyph {
  uint8_t code = 0;
  std::array<uint8_t, 16> bitmap{};
};

// The logo data stored after the program file's load image. On file, all
// numbers little-endian: the block length (4 bytes, these included), the text
// length L (1 byte), the glyph count N (1 byte), N glyphs of 17 bytes (code,
// bitmap), then the L bytes of the text that shows the glyphs.
struct LogoBlock {
  std::vector<LogoGlyph> glyphs;
  std::string text;
};

// The most glyphs a block may carry.
inline constexpr size_t kMaxLogoGlyphs = 5;

// Where the load image of an ELF program file ends: the largest end of its
// header, its program header table, its section header table and its
// segments. Nothing when the file is no ELF file or its headers are cut short
// or point beyond any file.
std::optional<uint64_t> elfLoadImageEnd(std::istream& file);

// Where the image of a PE program file (a Windows program) ends: the
// largest end of its headers, its section table, its sections' raw data and
// its symbol and string tables. Nothing when the file is no PE file or its
// headers are cut short.
std::optional<uint64_t> peLoadImageEnd(std::istream& file);

// Reads the block with the given number (1 for the first) of the blocks that
// follow one another from the file's read position, each block's length
// leading to the next. Nothing when the block is cut short, carries more than
// kMaxLogoGlyphs glyphs or holds more than its length says.
std::optional<LogoBlock> readLogoBlock(std::istream& file, int blockNumber);

}  // namespace trawl
