/*
 * Checks the steps by which a program shows its emblem: elfLoadImageEnd finds where the ELF image
 * ends, readLogoBlock reads a block of glyphs and text, and loadLogo puts the glyphs into the
 * console's font and answers the text. The early tests parse files that elfHeaders and blockBytes
 * build in memory, so each field can be spoiled alone. The later ones run loadLogo and the usage
 * screen on platform doubles, mostly with the bytes of the built program in a memory file system.
 * That program, and the logo file beside it, must therefore exist before the tests run.
 */
#include "cli/logo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/logo_block.h"
#include "cli/usage_screen.h"
#include "core/run_end.h"
#include "platform/testing/test_platform.h"
#include "test_run.h"

namespace trawl {
namespace {

// The build passes this path in as a macro; the file is read anew by each test that needs it.
const std::string kProgramFile = TRAWL_PROGRAM_FILE;
// The codes 221, 222 and 224 between two blanks, five characters in all. They draw the emblem only
// while its glyphs are loaded.
const std::string kEmblemText = " \xDD\xDE\xE0 ";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string fileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Writes the low width bytes of value at offset at, growing the string with zeros where it is too
// short. Bytes already there are overwritten, which lets a test spoil one field of a finished
// header. For example, 0x1234 in two bytes becomes 34 12, or 12 34 when bigEndian.
void putNumber(std::string& bytes, size_t at, uint64_t value, size_t width, bool bigEndian) {
  if (bytes.size() < at + width) bytes.resize(at + width, '\0');
  for (size_t i = 0; i < width; ++i) {
    const size_t index = bigEndian ? at + width - 1 - i : at + i;
    bytes[index] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

// The range of the file that one program header covers; it ends at offset + fileSize.
struct Segment {
  uint64_t offset;
  uint64_t fileSize;
};

// The headers of an ELF file: the ELF header, then the program headers.
std::string elfHeaders(int bits, bool bigEndian, uint64_t sectionTable, uint16_t sectionCount,
                       const std::vector<Segment>& segments) {
  const bool wide = bits == 64;
  const size_t offsetWidth = wide ? 8 : 4;
  const size_t headerSize = wide ? 64 : 52;
  const size_t entrySize = wide ? 56 : 32;
  // The literal is split because E is a hex digit: written in one piece, the escape would swallow
  // it.
  std::string bytes =
      "\x7F"
      "ELF";
  // Byte 4 holds the class, byte 5 the byte order. Both are appended right behind the four magic
  // bytes, so they must come before the resize.
  bytes += static_cast<char>(wide ? 2 : 1);
  bytes += static_cast<char>(bigEndian ? 2 : 1);
  bytes.resize(headerSize, '\0');
  // Without segments the program header offset is 0, as ELF has it for a file with no such table.
  // Otherwise the table follows the header directly, at 64 or 52.
  putNumber(bytes, wide ? 32 : 28, segments.empty() ? 0 : headerSize, offsetWidth, bigEndian);
  putNumber(bytes, wide ? 40 : 32, sectionTable, offsetWidth, bigEndian);
  putNumber(bytes, wide ? 54 : 42, entrySize, 2, bigEndian);
  putNumber(bytes, wide ? 56 : 44, segments.size(), 2, bigEndian);
  putNumber(bytes, wide ? 58 : 46, wide ? 64 : 40, 2, bigEndian);
  putNumber(bytes, wide ? 60 : 48, sectionCount, 2, bigEndian);
  for (size_t i = 0; i < segments.size(); ++i) {
    const size_t entry = headerSize + i * entrySize;
    putNumber(bytes, entry, 1, 4, bigEndian);  // a loadable segment
    // The two classes order these fields differently: in 64-bit entries the flags come before the
    // offset, so the offset is at 8 and the file size at 32, against 4 and 16.
    putNumber(bytes, entry + (wide ? 8 : 4), segments[i].offset, offsetWidth, bigEndian);
    putNumber(bytes, entry + (wide ? 32 : 16), segments[i].fileSize, offsetWidth, bigEndian);
    // The last field written ends at byte 40 of a 56-byte entry, or byte 20 of a 32-byte one.
    // Without this padding the final entry would be cut short.
    bytes.resize(entry + entrySize, '\0');
  }
  return bytes;
}

// Each call gets a fresh stream that stands at the start of the bytes.
std::optional<uint64_t> imageEnd(const std::string& bytes) {
  std::istringstream file(bytes);
  return elfLoadImageEnd(file);
}

TEST(ElfLoadImageEnd, IsTheLargestEndOfTheSectionTableAndTheSegments) {
  struct EndCase {
    const char* name;
    std::string bytes;
    std::optional<uint64_t> end;
  };
  // Ends are exclusive. In the first case the section table ends at 9000 + 30 * 64 = 10920, past
  // the segments' 4096 + 900 = 4996. The two "beyond any file" cases overflow 64 bits: an offset
  // of 2^64 - 11 plus 100 would wrap to 89 and pass for a small, valid end.
  const std::vector<EndCase> cases = {
      {"64-bit, section table last", elfHeaders(64, false, 9000, 30, {{0, 4000}, {4096, 900}}),
       9000 + 30 * 64},
      {"64-bit, a segment last", elfHeaders(64, false, 9000, 30, {{0, 4000}, {8192, 5000}}), 13192},
      {"32-bit", elfHeaders(32, false, 7000, 20, {{0, 3000}, {4096, 100}}), 7000 + 20 * 40},
      {"32-bit big-endian", elfHeaders(32, true, 7000, 20, {{0, 3000}, {4096, 100}}), 7800},
      {"64-bit big-endian", elfHeaders(64, true, 300, 2, {{0, 5000}}), 5000},
      {"no sections and no segments: the header", elfHeaders(64, false, 0, 0, {}), 64},
      {"no ELF file", std::string("MZ\x10\x00\xC2\x00", 6) + std::string(100, '\0'), std::nullopt},
      {"header cut short", elfHeaders(64, false, 9000, 30, {}).substr(0, 40), std::nullopt},
      {"unknown class",
       "\x7F"
       "ELF\x03\x01" +
           std::string(58, '\0'),
       std::nullopt},
      {"program headers beyond the file",
       elfHeaders(64, false, 9000, 30, {{0, 4000}, {4096, 900}}).substr(0, 64 + 56 + 20),
       std::nullopt},
      {"section table offset beyond any file",
       elfHeaders(64, false, ~uint64_t{0} - 10, 30, {{0, 4000}}), std::nullopt},
      {"segment end beyond any file", elfHeaders(64, false, 9000, 30, {{~uint64_t{0} - 10, 100}}),
       std::nullopt},
      {"empty file", "", std::nullopt},
  };
  for (const EndCase& c : cases) EXPECT_EQ(imageEnd(c.bytes), c.end) << c.name;
}

TEST(ElfLoadImageEnd, RefusesProgramHeadersTooSmallForTheirFields) {
  std::string bytes = elfHeaders(64, false, 9000, 30, {{0, 4000}});
  // Offset 54 holds the entry size. The file size field of a 64-bit entry ends at byte 40, so
  // entries of 16 bytes cannot hold it.
  putNumber(bytes, 54, 16, 2, false);
  EXPECT_EQ(imageEnd(bytes), std::nullopt);
}

LogoGlyph glyph(uint8_t code, uint8_t pattern) {
  LogoGlyph result{code, {}};
  result.bitmap.fill(pattern);
  // The last row carries the code, so glyphs of one pattern but different codes still have
  // different bitmaps, and a mix-up shows.
  result.bitmap[15] = code;
  return result;
}

// A block's bytes; its length field is the true length unless given.
std::string blockBytes(const std::vector<LogoGlyph>& glyphs, const std::string& text,
                       std::optional<uint32_t> length = std::nullopt) {
  std::string bytes;
  // Six bytes of header, 17 for each glyph (its code and 16 rows), then the text. Two glyphs and
  // "ab" make 6 + 34 + 2 = 42. A given length changes only this field, never the contents.
  putNumber(bytes, 0, length.value_or(6 + 17 * glyphs.size() + text.size()), 4, false);
  bytes += static_cast<char>(text.size());
  bytes += static_cast<char>(glyphs.size());
  for (const LogoGlyph& g : glyphs) {
    bytes += static_cast<char>(g.code);
    bytes.append(g.bitmap.begin(), g.bitmap.end());
  }
  return bytes + text;
}

// Blocks are numbered from 1, and the stream starts at the first of them.
std::optional<LogoBlock> block(const std::string& bytes, int number) {
  std::istringstream file(bytes);
  return readLogoBlock(file, number);
}

// Order counts: the same glyphs in another order are not the same.
bool sameGlyphs(const std::vector<LogoGlyph>& a, const std::vector<LogoGlyph>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].code != b[i].code || a[i].bitmap != b[i].bitmap) return false;
  }
  return true;
}

TEST(ReadLogoBlock, ReadsTheNumberedBlockOfThoseThatFollowOneAnother) {
  // These take 42 bytes with their text, but the length below says 45, so block 2 starts behind
  // "pad". A reader that went on from the end of the contents would land in the padding.
  const std::vector<LogoGlyph> first = {glyph(221, 0x81), glyph(222, 0x42)};
  const std::vector<LogoGlyph> second = {glyph(1, 0xFF)};
  // The first block is longer than its contents: its length leads to the next.
  const std::string bytes =
      blockBytes(first, "ab", 6 + 34 + 2 + 3) + "pad" + blockBytes(second, "\x01");
  const std::optional<LogoBlock> one = block(bytes, 1);
  ASSERT_TRUE(one);
  EXPECT_TRUE(sameGlyphs(one->glyphs, first));
  EXPECT_EQ(one->text, "ab");
  const std::optional<LogoBlock> two = block(bytes, 2);
  ASSERT_TRUE(two);
  EXPECT_TRUE(sameGlyphs(two->glyphs, second));
  EXPECT_EQ(two->text, "\x01");
  // Block 2 ends with the file, so the step to a third finds nothing.
  EXPECT_FALSE(block(bytes, 3));
}

TEST(ReadLogoBlock, RefusesShortAndGarbledBlocks) {
  const std::vector<LogoGlyph> five(5, glyph(200, 0x18));
  const std::vector<LogoGlyph> six(6, glyph(200, 0x18));
  const std::string good = blockBytes(five, "xy");
  // Proves the block sound before it is spoiled, so that each refusal below comes from its own
  // defect.
  EXPECT_TRUE(block(good, 1));
  struct BadCase {
    const char* name;
    std::string bytes;
    int number;
  };
  // The sound block has 6 + 85 + 2 = 93 bytes. The cut at 84 leaves four whole glyphs and 10 bytes
  // of the fifth, and the length of 92 is one too few. In the last case a length of 2 is less than
  // the six header bytes, so no second block can follow from it.
  const std::vector<BadCase> cases = {
      {"empty", "", 1},
      {"only a length", good.substr(0, 4), 1},
      {"text cut short", good.substr(0, good.size() - 1), 1},
      {"glyphs cut short", good.substr(0, 6 + 17 * 4 + 10), 1},
      {"more than five glyphs", blockBytes(six, "xy"), 1},
      {"length shorter than the contents", blockBytes(five, "xy", 6 + 17 * 5 + 1), 1},
      {"a length that leads nowhere", std::string("\x02\x00\x00\x00", 4) + good, 2},
  };
  for (const BadCase& c : cases) EXPECT_FALSE(block(c.bytes, c.number)) << c.name;
}

TEST(BuiltProgram, CarriesTheEmblemBlockAfterItsLoadImage) {
  const std::string bytes = fileBytes(kProgramFile);
  // The emblem block has 6 + 17 * 3 + 5 = 62 bytes. This must stop the test first, as the unsigned
  // subtractions below would wrap for a shorter file.
  ASSERT_GT(bytes.size(), 62u);
  EXPECT_EQ(imageEnd(bytes), bytes.size() - 62);
  const std::optional<LogoBlock> emblem = block(bytes.substr(bytes.size() - 62), 1);
  ASSERT_TRUE(emblem);
  // The explicit count of 6 keeps the zero bytes, at which the literal would otherwise end. They
  // say length 62, five characters of text and three glyphs.
  EXPECT_EQ(bytes.substr(bytes.size() - 62, 6), std::string("\x3E\x00\x00\x00\x05\x03", 6));
  ASSERT_EQ(emblem->glyphs.size(), 3u);
  EXPECT_EQ(emblem->glyphs[0].code, 221);
  EXPECT_EQ(emblem->glyphs[1].code, 222);
  EXPECT_EQ(emblem->glyphs[2].code, 224);
  for (const LogoGlyph& g : emblem->glyphs) {
    EXPECT_NE(g.bitmap, (std::array<uint8_t, 16>{})) << int{g.code} << " draws nothing";
  }
  EXPECT_EQ(emblem->text, kEmblemText);
}

// A process of an older system than the platform's DOS 7.10.
class OldSystemProcess : public FakeProcess {
 public:
  Version dosVersion() const override { return {2, 11}; }
};

// A console that can show the emblem, and the program file C:\\BIN\\TRAWL in
// memory, holding the bytes of the built program unless a test puts others.
struct LogoRun {
  // Sets up what loadLogo needs to succeed; a test then takes away one condition at a time.
  LogoRun() {
    doubles.console.redirected = false;
    doubles.console.vgaPresent = true;
    doubles.process.program = "C:\\BIN\\TRAWL";
    doubles.fileSystem.files["C:\\BIN\\TRAWL"] = fileBytes(kProgramFile);
  }
  // Loads the emblem; answers the text.
  std::string load() {
    // The true allows color, which the /MONO case further down refuses.
    return loadLogo(doubles.console, doubles.process, doubles.fileSystem, true, "TRWLOGO.ADD", 1);
  }
  TestPlatform doubles;
};

TEST(LoadLogo, LoadsTheGlyphsOfTheProgramsBlockAndSetsTheText) {
  LogoRun logo;
  const std::string logoText = logo.load();
  const std::string bytes = fileBytes(kProgramFile);
  const std::optional<LogoBlock> emblem = block(bytes.substr(bytes.size() - 62), 1);
  ASSERT_TRUE(emblem);
  const auto& loaded = logo.doubles.console.loadedGlyphs;
  // Stops here on a wrong count, since the loop indexes three entries.
  ASSERT_EQ(loaded.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(loaded[i].first, emblem->glyphs[i].code);
    EXPECT_EQ(loaded[i].second, emblem->glyphs[i].bitmap);
  }
  EXPECT_EQ(logoText, kEmblemText);
}

TEST(LoadLogo, TakesTheLogoFileBesideAProgramThatCarriesNoBlock) {
  // The headers take 64 + 56 = 120 bytes, and the one section entry at 200 ends at 264. Padding to
  // 264 makes the file end exactly with its image, so whatever is appended lies where a block is
  // looked for.
  const std::string programHeaders = elfHeaders(64, false, 200, 1, {{0, 120}});
  const std::string image = programHeaders + std::string(264 - programHeaders.size(), '\0');
  const std::string logoBytes = blockBytes({glyph(65, 0x3C)}, "A");
  struct SourceCase {
    const char* name;
    std::string program;  // empty: no program file
    std::optional<std::string> logoFile;
    std::string text;  // expected logoText
  };
  // A block in the program wins over the logo file. A garbled one, whose length says 7 where 24
  // are needed, gives no logo at all: the file is not tried in its place. Only a program without a
  // block, or one that is not ELF, leads to the file.
  const std::vector<SourceCase> cases = {
      {"block after the image", image + blockBytes({glyph(66, 0x66)}, "B"), logoBytes, "B"},
      {"program ends with its image", image, logoBytes, "A"},
      {"no ELF program", "#!/bin/sh\n", logoBytes, "A"},
      {"no block and no logo file", image, std::nullopt, ""},
      {"garbled block after the image", image + blockBytes({glyph(66, 0x66)}, "B", 7), logoBytes,
       ""},
      {"garbled logo file", image, logoBytes.substr(0, 10), ""},
      {"no program file", "", logoBytes, ""},
  };
  for (const SourceCase& c : cases) {
    LogoRun logo;
    MemoryFileSystem& files = logo.doubles.fileSystem;
    if (c.logoFile) files.files["C:\\BIN\\TRWLOGO.ADD"] = *c.logoFile;
    if (c.program.empty()) {
      files.files.erase("C:\\BIN\\TRAWL");
      // The path goes as well as the file. The logo file is still there, but without a program
      // path its directory is unknown.
      logo.doubles.process.program.clear();
    } else {
      files.files["C:\\BIN\\TRAWL"] = c.program;
    }
    EXPECT_EQ(logo.load(), c.text) << c.name;
    // Each sound block here has one glyph. Where the text is empty, no glyph may have been loaded
    // either.
    EXPECT_EQ(logo.doubles.console.loadedGlyphs.size(), c.text.empty() ? 0u : 1u) << c.name;
  }
}

TEST(LoadLogo, FindsTheBuiltLogoFileBesideAProgramWithoutBlock) {
  LogoRun logo;
  // The slash stays in the directory. In a path without one, npos + 1 wraps to 0 and the directory
  // is empty, which means the current one.
  const std::string programDirectory = kProgramFile.substr(0, kProgramFile.rfind('/') + 1);
  // A section table of no entries at 64 ends where the header does, so this program carries no
  // block.
  logo.doubles.fileSystem.files["C:\\BIN\\TRAWL"] = elfHeaders(64, false, 64, 0, {});
  logo.doubles.fileSystem.files["C:\\BIN\\TRWLOGO.ADD"] =
      fileBytes(programDirectory + "TRWLOGO.ADD");
  EXPECT_EQ(logo.load(), kEmblemText);
  EXPECT_EQ(logo.doubles.console.loadedGlyphs.size(), 3u);
}

TEST(LoadLogo, LoadsNothingWhereTheConsoleCannotShowIt) {
  struct ConditionCase {
    const char* name;
    bool redirected;
    bool useColor;
    bool vgaPresent;
    bool oldSystem;
  };
  // Each case breaks just one condition. The program still carries its emblem block, so an empty
  // answer can come only from that condition.
  const std::vector<ConditionCase> cases = {
      {"output redirected", true, true, true, false},
      {"/MONO", false, false, true, false},
      {"no VGA (every terminal)", false, true, false, false},
      {"DOS before 3", false, true, true, true},
  };
  for (const ConditionCase& c : cases) {
    LogoRun logo;
    TestPlatform& doubles = logo.doubles;
    OldSystemProcess oldProcess;
    // With the same program path, the DOS version is what sets this process apart.
    oldProcess.program = doubles.process.program;
    doubles.console.redirected = c.redirected;
    doubles.console.vgaPresent = c.vgaPresent;
    // A reference, because a copy as the base class would lose the override of dosVersion.
    const Process& process = c.oldSystem ? oldProcess : doubles.process;
    EXPECT_EQ(loadLogo(doubles.console, process, doubles.fileSystem, c.useColor, "TRWLOGO.ADD", 1),
              "")
        << c.name;
    EXPECT_TRUE(doubles.console.loadedGlyphs.empty()) << c.name;
  }
}

// A screen that notes what the display showed when the built-in font came back.
class FontWatchingScreen : public ScreenConsole {
 public:
  FontWatchingScreen() : ScreenConsole(false) { vgaPresent = true; }
  void restoreRomFont() override {
    // Only the first restore is pictured, and before the base class runs, as the loaded glyphs are
    // gone afterwards. Every call is still noted in restoredAt, so a second one would show.
    if (restoredAt.empty()) {
      glyphsBeforeRestore = loadedGlyphs.size();
      bannerBeforeRestore = rowText(2);
    }
    restoredAt.push_back(cursorRow());
    ScreenConsole::restoreRomFont();
  }
  size_t glyphsBeforeRestore = 0;
  std::string bannerBeforeRestore;
  std::vector<int> restoredAt;
};

TEST(LoadLogo, ShowsTheEmblemInTheUsageBannerUntilTheFirstPrompt) {
  TestPlatform doubles;
  doubles.process.program = "C:\\TRAWL";
  doubles.fileSystem.files["C:\\TRAWL"] = fileBytes(kProgramFile);
  FontWatchingScreen screen;
  Platform platform{doubles.process, doubles.fileSystem, screen, doubles.keyboard, doubles.clock};
  doubles.keyboard.typedAtPrompts = {'x'};  // then Escape at the second prompt
  TestRun run(platform);
  // Stays -1 if show returns without throwing, and the check for 255 then fails.
  int status = -1;
  try {
    run.usage.show();
  } catch (const RunEnded& ended) {
    status = ended.status;
  }
  EXPECT_EQ(status, 255);
  const std::string banner = "  " + kEmblemText + "  Boolean text search by the TRAWL team";
  EXPECT_NE(screen.output.find("Last revised 04/28/99\n" + banner + "\n"), std::string::npos);
  EXPECT_EQ(screen.glyphsBeforeRestore, 3u);
  // The row is cut to the banner's length, so anything behind it on the screen does not matter.
  EXPECT_EQ(screen.bannerBeforeRestore.substr(0, banner.size()), banner);
  // Restored once, at the first prompt, after page one's 22 lines.
  EXPECT_EQ(screen.restoredAt, (std::vector<int>{23}));
  EXPECT_TRUE(screen.loadedGlyphs.empty());
  // The text must go with the font: without the glyphs its codes would draw the built-in
  // characters.
  EXPECT_EQ(run.pager.logoText(), "");
}

TEST(LoadLogo, LeavesTheUsageBannerWithoutEmblemWhenRedirected) {
  TestPlatform doubles;
  // With a VGA present, its absence cannot be why no glyph is loaded.
  doubles.console.vgaPresent = true;
  TestRun run(doubles);
  EXPECT_THROW(run.usage.show(), RunEnded);
  // The four blanks are the two on either side of the logo text, which is empty here.
  EXPECT_NE(doubles.console.output.find("\n    Boolean text search by the TRAWL team\n"),
            std::string::npos);
  EXPECT_TRUE(doubles.console.loadedGlyphs.empty());
}

}  // namespace
}  // namespace trawl
