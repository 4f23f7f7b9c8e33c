#include "cli/logo.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <span>

#include "cli/logo_block.h"

namespace trawl {
namespace {

bool consoleCanShowLogo(const Console& console, const Process& process, bool useColor) {
  return !console.stdoutIsRedirected() && useColor && console.isVgaPresent() &&
         process.dosVersion().major >= 3;
}

// The logo block from the program file, or, when the program file carries
// nothing after its load image (or is no ELF file), from the logo file in the
// program file's directory.
std::optional<LogoBlock> findLogoBlock(const std::string& programFile,
                                       std::string_view logoFileName, int blockNumber) {
  if (programFile.empty()) return std::nullopt;
  std::ifstream program(programFile, std::ios::binary);
  if (!program) return std::nullopt;
  const std::optional<uint64_t> imageEnd = elfLoadImageEnd(program);
  program.clear();
  program.seekg(0, std::ios::end);
  const std::streamoff fileLength = program.tellg();
  if (imageEnd && fileLength > 0 && *imageEnd < static_cast<uint64_t>(fileLength)) {
    program.seekg(static_cast<std::streamoff>(*imageEnd));
    return readLogoBlock(program, blockNumber);
  }
  const std::string directory = programFile.substr(0, programFile.rfind('/') + 1);
  std::ifstream logoFile(directory + std::string(logoFileName), std::ios::binary);
  if (!logoFile) return std::nullopt;
  return readLogoBlock(logoFile, blockNumber);
}

}  // namespace

std::string loadLogo(Console& console, const Process& process, bool useColor,
                     std::string_view logoFileName, int blockNumber) {
  return loadLogoFromProgram(console, process, useColor, runningProgramFile(), logoFileName,
                             blockNumber);
}

std::string loadLogoFromProgram(Console& console, const Process& process, bool useColor,
                                const std::string& programFile, std::string_view logoFileName,
                                int blockNumber) {
  if (!consoleCanShowLogo(console, process, useColor)) return {};
  const std::optional<LogoBlock> block = findLogoBlock(programFile, logoFileName, blockNumber);
  if (!block) return {};
  for (const LogoGlyph& glyph : block->glyphs) {
    console.loadFontGlyph(glyph.code, std::span<const uint8_t, 16>(glyph.bitmap));
  }
  return block->text;
}

std::string runningProgramFile() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace trawl
