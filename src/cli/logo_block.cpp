/*
 * Finds where the image in an ELF or PE file ends, and reads one logo block from a stream. The two
 * image functions return the largest end found among headers, tables and segment or section data,
 * and nothing for a foreign signature, so a caller can try one after the other. They seek by
 * absolute offsets and leave the stream where their last read ended. readLogoBlock starts at the
 * current position, so the caller has to seek in between.
 */
#include "cli/logo_block.h"

#include <algorithm>
#include <limits>

namespace trawl {
namespace {

// Where the fields of the ELF header and of a program header lie, by file
// class (32 or 64 bits).
struct ElfLayout {
  size_t headerSize;
  size_t offsetWidth;  // of file offsets and sizes
  size_t programTable, programEntrySize, programCount;
  size_t sectionTable, sectionEntrySize, sectionCount;
  size_t programEntryUsed;  // the bytes of a program header read here
  size_t segmentOffset, segmentFileSize;
};

// A program header is read up to the end of its file size field: 16 + 4 gives 20 here, and 32 + 8
// gives 40 in the 64-bit layout.
constexpr ElfLayout kElf32 = {.headerSize = 52,
                              .offsetWidth = 4,
                              .programTable = 28,
                              .programEntrySize = 42,
                              .programCount = 44,
                              .sectionTable = 32,
                              .sectionEntrySize = 46,
                              .sectionCount = 48,
                              .programEntryUsed = 20,
                              .segmentOffset = 4,
                              .segmentFileSize = 16};
constexpr ElfLayout kElf64 = {.headerSize = 64,
                              .offsetWidth = 8,
                              .programTable = 32,
                              .programEntrySize = 54,
                              .programCount = 56,
                              .sectionTable = 40,
                              .sectionEntrySize = 58,
                              .sectionCount = 60,
                              .programEntryUsed = 40,
                              .segmentOffset = 8,
                              .segmentFileSize = 32};

constexpr uint64_t kLargestOffset = std::numeric_limits<std::streamoff>::max();

// An unsigned number of the given width at the start of bytes.
uint64_t number(const unsigned char* bytes, size_t width, bool bigEndian) {
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) {
    // Bytes are taken from the most significant down: little-endian 34 12 reads index 1 first and
    // gives 0x1234.
    const size_t index = bigEndian ? i : width - 1 - i;
    value = (value << 8) | bytes[index];
  }
  return value;
}

// a + b, or nothing when the sum lies beyond any file offset.
std::optional<uint64_t> offsetSum(uint64_t a, uint64_t b) {
  // The first test keeps the subtraction in the second from wrapping below zero.
  if (a > kLargestOffset || b > kLargestOffset - a) return std::nullopt;
  return a + b;
}

bool readBytes(std::istream& file, unsigned char* bytes, size_t count) {
  file.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(count));
  return static_cast<size_t>(file.gcount()) == count;
}

bool readAt(std::istream& file, uint64_t offset, unsigned char* bytes, size_t count) {
  // An earlier short read leaves the stream failed, and seekg does not move a failed stream.
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  return readBytes(file, bytes, count);
}

}  // namespace

std::optional<uint64_t> peLoadImageEnd(std::istream& file) {
  std::array<unsigned char, 64> bytes{};
  if (!readAt(file, 0, bytes.data(), 64) || bytes[0] != 'M' || bytes[1] != 'Z') {
    return std::nullopt;
  }
  // This and the other file offsets here are 32-bit fields summed in 64 bits, so the sums cannot
  // wrap and need no offsetSum.
  const uint64_t peHeader = number(bytes.data() + 0x3C, 4, false);
  // The signature, the file header (20 bytes) and the optional header's
  // fields up to the size of the headers (at its offset 60).
  std::array<unsigned char, 24 + 64> header{};
  if (!readAt(file, peHeader, header.data(), header.size()) || header[0] != 'P' ||
      header[1] != 'E' || header[2] != 0 || header[3] != 0) {
    return std::nullopt;
  }
  auto field = [&](size_t offset, size_t width) {
    return number(header.data() + offset, width, false);
  };
  const uint64_t sectionCount = field(4 + 2, 2);
  const uint64_t symbolTable = field(4 + 8, 4);
  const uint64_t symbolCount = field(4 + 12, 4);
  const uint64_t optionalHeaderSize = field(4 + 16, 2);
  // The size of the headers occupies bytes 60 to 63 of the optional header, so a smaller one does
  // not hold it.
  if (optionalHeaderSize < 64) return std::nullopt;
  // 24 is the signature plus the file header. With the PE header at 128 and an optional header of
  // 240 the table starts at 392, and 5 sections end it at 592.
  const uint64_t sectionTable = peHeader + 24 + optionalHeaderSize;
  uint64_t end = std::max(field(24 + 60, 4), sectionTable + 40 * sectionCount);
  std::array<unsigned char, 40> section{};
  for (uint64_t index = 0; index < sectionCount; ++index) {
    if (!readAt(file, sectionTable + 40 * index, section.data(), section.size())) {
      return std::nullopt;
    }
    const uint64_t rawSize = number(section.data() + 16, 4, false);
    const uint64_t rawData = number(section.data() + 20, 4, false);
    // A section without file data, such as uninitialized storage, must not move the end by its
    // data pointer.
    if (rawSize > 0) end = std::max(end, rawData + rawSize);
  }
  if (symbolTable != 0) {
    // The string table follows the symbols; its first 4 bytes are its size.
    const uint64_t strings = symbolTable + 18 * symbolCount;
    std::array<unsigned char, 4> size{};
    if (!readAt(file, strings, size.data(), size.size())) return std::nullopt;
    // The stored size counts its own 4 bytes, so the table takes at least 4.
    end = std::max(end, strings + std::max<uint64_t>(4, number(size.data(), 4, false)));
  }
  return end;
}

std::optional<uint64_t> elfLoadImageEnd(std::istream& file) {
  std::array<unsigned char, 64> header{};
  // Only the identification bytes are read at first, since the class in header[4] decides whether
  // the full header has 52 or 64 bytes.
  if (!readAt(file, 0, header.data(), 16)) return std::nullopt;
  if (header[0] != 0x7F || header[1] != 'E' || header[2] != 'L' || header[3] != 'F') {
    return std::nullopt;
  }
  if ((header[4] != 1 && header[4] != 2) || (header[5] != 1 && header[5] != 2)) {
    return std::nullopt;
  }
  const ElfLayout& layout = header[4] == 2 ? kElf64 : kElf32;
  const bool bigEndian = header[5] == 2;
  if (!readAt(file, 0, header.data(), layout.headerSize)) return std::nullopt;
  auto field = [&](size_t offset, size_t width) {
    return number(header.data() + offset, width, bigEndian);
  };
  const uint64_t programTable = field(layout.programTable, layout.offsetWidth);
  const uint64_t programEntrySize = field(layout.programEntrySize, 2);
  const uint64_t programCount = field(layout.programCount, 2);
  const uint64_t sectionTable = field(layout.sectionTable, layout.offsetWidth);
  const uint64_t sectionTableSize =
      field(layout.sectionEntrySize, 2) * field(layout.sectionCount, 2);

  // The table sizes are products of two 16-bit fields and cannot overflow 64 bits, so only the
  // sums need checking.
  const std::optional<uint64_t> sectionTableEnd = offsetSum(sectionTable, sectionTableSize);
  const std::optional<uint64_t> programTableEnd =
      offsetSum(programTable, programEntrySize * programCount);
  if (!sectionTableEnd || !programTableEnd) return std::nullopt;
  // Smaller entries would make each read run into the next header; with no entries the size does
  // not matter.
  if (programCount > 0 && programEntrySize < layout.programEntryUsed) return std::nullopt;
  uint64_t end = std::max({uint64_t{layout.headerSize}, *sectionTableEnd, *programTableEnd});

  std::array<unsigned char, 40> entry{};
  // The entry offsets stay below programTableEnd, which was checked, so they cannot wrap.
  for (uint64_t index = 0; index < programCount; ++index) {
    if (!readAt(file, programTable + index * programEntrySize, entry.data(),
                layout.programEntryUsed)) {
      return std::nullopt;
    }
    const uint64_t offset =
        number(entry.data() + layout.segmentOffset, layout.offsetWidth, bigEndian);
    const uint64_t size =
        number(entry.data() + layout.segmentFileSize, layout.offsetWidth, bigEndian);
    const std::optional<uint64_t> segmentEnd = offsetSum(offset, size);
    if (!segmentEnd) return std::nullopt;
    end = std::max(end, *segmentEnd);
  }
  return end;
}

std::optional<LogoBlock> readLogoBlock(std::istream& file, int blockNumber) {
  std::array<unsigned char, 6> head{};
  // Blocks count from 1, and the length of each covers its own 6-byte head, so a skip is measured
  // from the block's start. For block 3 two are skipped.
  for (int block = 1; block < blockNumber; ++block) {
    const std::streampos start = file.tellg();
    if (start < 0 || !readBytes(file, head.data(), 4)) return std::nullopt;
    const uint64_t length = number(head.data(), 4, false);
    if (length < head.size()) return std::nullopt;
    file.seekg(start + static_cast<std::streamoff>(length));
  }
  if (!readBytes(file, head.data(), head.size())) return std::nullopt;
  const uint64_t length = number(head.data(), 4, false);
  const size_t textLength = head[4];
  const size_t glyphCount = head[5];
  if (glyphCount > kMaxLogoGlyphs) return std::nullopt;
  // Each glyph takes a code byte and 16 bitmap bytes: 3 glyphs and 5 characters need 6 + 51 + 5 =
  // 62. A longer block is accepted, and its surplus is not read.
  if (length < head.size() + 17 * glyphCount + textLength) return std::nullopt;

  LogoBlock block;
  for (size_t i = 0; i < glyphCount; ++i) {
    LogoGlyph glyph;
    if (!readBytes(file, &glyph.code, 1) || !readBytes(file, glyph.bitmap.data(), 16)) {
      return std::nullopt;
    }
    block.glyphs.push_back(glyph);
  }
  block.text.resize(textLength);
  if (!readBytes(file, reinterpret_cast<unsigned char*>(block.text.data()), textLength)) {
    return std::nullopt;
  }
  return block;
}

}  // namespace trawl
