// Writes TRAWL's logo block: the shapes of three characters that together draw
// the emblem, a fish swimming into a trawl net, and the text that shows them.
//
//   make_logo_block write FILE    makes FILE the block alone
//   make_logo_block append FILE   appends the block to FILE (the program)
//
// The block, little-endian: its length in bytes (4 bytes, these included), the
// length of the text (1 byte), the number of glyphs (1 byte), each glyph as its
// character code and 16 bitmap bytes (top scan line first, bit 7 the leftmost
// pixel), then the text.

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ios>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The emblem, 24 x 16 pixels: three character cells side by side.
// clang-format off
constexpr std::array<std::string_view, 16> kEmblem = {
    "........................",
    ".........##.............",
    ".........####...........",
    ".........#.#.##.........",
    ".........#..#..##.......",
    "...####..#.#.#.#.##.....",
    "#.######.##...#...####.#",
    "######.#.#.#.#.#.#.#.##.",
    "########.#..#...#...###.",
    "#.######.#.#.#.#.#.###.#",
    "...####..##...#..##.....",
    ".........#.#.#.##.......",
    ".........#..###.........",
    ".........#.##...........",
    ".........##.............",
    "........................",
};
// clang-format on

// The codes whose shapes the emblem replaces, left to right.
constexpr std::array<uint8_t, 3> kCodes = {221, 222, 224};

std::vector<uint8_t> logoBlock() {
  const std::string text = {' ', static_cast<char>(kCodes[0]), static_cast<char>(kCodes[1]),
                            static_cast<char>(kCodes[2]), ' '};
  const uint32_t length = 6 + 17 * kCodes.size() + text.size();
  std::vector<uint8_t> block;
  for (int shift = 0; shift < 32; shift += 8) block.push_back((length >> shift) & 0xFF);
  block.push_back(static_cast<uint8_t>(text.size()));
  block.push_back(static_cast<uint8_t>(kCodes.size()));
  for (size_t cell = 0; cell < kCodes.size(); ++cell) {
    block.push_back(kCodes[cell]);
    for (std::string_view scanLine : kEmblem) {
      uint8_t bits = 0;
      for (size_t x = 0; x < 8; ++x) {
        if (scanLine[cell * 8 + x] == '#') bits |= 0x80 >> x;
      }
      block.push_back(bits);
    }
  }
  block.insert(block.end(), text.begin(), text.end());
  return block;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "write" && mode != "append") {
    std::fprintf(stderr, "usage: make_logo_block write|append FILE\n");
    return 2;
  }
  const std::ios::openmode openMode =
      std::ios::binary | (mode == "append" ? std::ios::app : std::ios::trunc);
  std::ofstream file(argv[2], openMode);
  const std::vector<uint8_t> block = logoBlock();
  file.write(reinterpret_cast<const char*>(block.data()),
             static_cast<std::streamsize>(block.size()));
  file.close();
  if (!file) {
    std::fprintf(stderr, "make_logo_block: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
