/*
 * Checks where the load image of a PE file ends, by building headers in memory and passing them to
 * `peLoadImageEnd` as a stream. The results come from the header fields, not from the stream's
 * length: the built files mostly stop after the section table, far before the ends they declare.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/logo_block.h"

namespace trawl {
namespace {

// Writes the value low byte first and grows the string with NULs when needed: 0x20B in two bytes
// gives 0B 02. The width must not exceed 8, or the shift would pass the size of the value.
void putNumber(std::string& bytes, size_t offset, uint64_t value, size_t width) {
  if (bytes.size() < offset + width) bytes.resize(offset + width, '\0');
  for (size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

struct Section {
  uint64_t rawData;
  uint64_t rawSize;
};

// The headers of a PE file: the DOS stub's header pointing at the PE header
// at 0x80, a PE32+ optional header of 240 bytes, and the section table.
std::string peHeaders(uint64_t headersSize, const std::vector<Section>& sections,
                      uint64_t symbolTable = 0, uint64_t symbolCount = 0) {
  std::string bytes = "MZ";
  putNumber(bytes, 0x3C, 0x80, 4);
  bytes.resize(0x80, '\0');
  bytes += std::string("PE\0\0", 4);
  putNumber(bytes, 0x84 + 2, sections.size(), 2);
  putNumber(bytes, 0x84 + 8, symbolTable, 4);
  putNumber(bytes, 0x84 + 12, symbolCount, 4);
  putNumber(bytes, 0x84 + 16, 240, 2);
  putNumber(bytes, 0x98, 0x20B, 2);
  putNumber(bytes, 0x98 + 60, headersSize, 4);
  // The optional header starts at 0x98, after the 4-byte signature and the 20-byte file header, so
  // the table is at 0x188. An entry takes 40 bytes, with the raw size at 16 and the file offset at
  // 20.
  const size_t table = 0x98 + 240;
  for (size_t i = 0; i < sections.size(); ++i) {
    putNumber(bytes, table + 40 * i + 16, sections[i].rawSize, 4);
    putNumber(bytes, table + 40 * i + 20, sections[i].rawData, 4);
  }
  // Fills the last entry up to its 40 bytes, of which the fields above reach only 24.
  bytes.resize(table + 40 * sections.size(), '\0');
  return bytes;
}

std::optional<uint64_t> imageEnd(const std::string& bytes) {
  std::istringstream file(bytes);
  return peLoadImageEnd(file);
}

TEST(PeLoadImageEnd, IsTheLargestEndOfHeadersSectionsAndSymbols) {
  // Ten symbols of 18 bytes take 180, so the string table begins at 0x20B4 with its own size. That
  // size includes its 4 bytes: 0x64 ends the image at 0x2118, and a size of 0 still counts 4.
  std::string withSymbols = peHeaders(0x400, {{0x400, 0x1000}}, 0x2000, 10);
  putNumber(withSymbols, 0x2000 + 180, 0x64, 4);
  std::string emptyStrings = peHeaders(0x400, {{0x400, 0x1000}}, 0x2000, 10);
  putNumber(emptyStrings, 0x2000 + 180, 0, 4);
  struct EndCase {
    const char* name;
    std::string bytes;
    std::optional<uint64_t> end;
  };
  // A section of raw size 0 is ignored even at offset 0x9000. The "MZ" file filled with NULs has a
  // header offset of 0, which leads back to "MZ" and not to a PE signature. Cut at 0x100, the file
  // ends inside the optional header; cut 60 bytes into the table, it ends within the second entry.
  const std::vector<EndCase> cases = {
      {"a section last", peHeaders(0x400, {{0x400, 0x1000}, {0x1400, 0x200}}), 0x1600},
      {"sections in any order", peHeaders(0x400, {{0x1400, 0x200}, {0x400, 0x1000}}), 0x1600},
      {"a section without raw data", peHeaders(0x400, {{0x400, 0x200}, {0x9000, 0}}), 0x600},
      {"the headers alone", peHeaders(0x400, {}), 0x400},
      {"the symbol and string tables last", withSymbols, 0x2000 + 180 + 0x64},
      {"an empty string table", emptyStrings, 0x2000 + 180 + 4},
      {"no PE signature", "MZ" + std::string(0x100, '\0'), std::nullopt},
      {"an ELF file",
       "\x7F"
       "ELF" +
           std::string(100, '\0'),
       std::nullopt},
      {"headers cut short", peHeaders(0x400, {{0x400, 0x1000}}).substr(0, 0x100), std::nullopt},
      {"section table cut short",
       peHeaders(0x400, {{0x400, 0x1000}, {0x1400, 0x200}}).substr(0, 0x98 + 240 + 60),
       std::nullopt},
      {"empty file", "", std::nullopt},
  };
  for (const EndCase& c : cases) EXPECT_EQ(imageEnd(c.bytes), c.end) << c.name;
}

}  // namespace
}  // namespace trawl
