#include "cli/logo.h"

#include <memory>
#include <optional>
#include <span>
#include <sstream>

#include "cli/logo_block.h"

namespace trawl {
namespace {

bool consoleCanShowLogo(const Console& console, const Process& process, bool useColor) {
  return !console.stdoutIsRedirected() && useColor && console.isVgaPresent() &&
         process.dosVersion().major >= 3;
}

// The bytes of a file, read by its DOS name; nothing when it cannot be opened.
std::optional<std::string> fileBytes(FileSystem& fileSystem, std::string_view dosName) {
  const std::unique_ptr<InputFile> file = fileSystem.openForReading(dosName);
  if (!file) return std::nullopt;
  std::string bytes(file->length(), '\0');
  size_t filled = 0;
  while (filled < bytes.size()) {
    const size_t got = file->read(std::span<char>(bytes).subspan(filled));
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return bytes;
}

// The logo block from the program file, or, when the program file carries
// nothing after its load image (or is neither an ELF nor a PE file), from the
// logo file in the program file's directory.
std::optional<LogoBlock> findLogoBlock(FileSystem& fileSystem, const std::string& programFile,
                                       std::string_view logoFileName, int blockNumber) {
  if (programFile.empty()) return std::nullopt;
  const std::optional<std::string> programBytes = fileBytes(fileSystem, programFile);
  if (!programBytes) return std::nullopt;
  std::istringstream program(*programBytes);
  std::optional<uint64_t> imageEnd = elfLoadImageEnd(program);
  if (!imageEnd) imageEnd = peLoadImageEnd(program);
  if (imageEnd && *imageEnd < programBytes->size()) {
    program.clear();
    program.seekg(static_cast<std::streamoff>(*imageEnd));
    return readLogoBlock(program, blockNumber);
  }
  const std::string directory = programFile.substr(0, programFile.rfind('\\') + 1);
  const std::optional<std::string> logoBytes =
      fileBytes(fileSystem, directory + std::string(logoFileName));
  if (!logoBytes) return std::nullopt;
  std::istringstream logoFile(*logoBytes);
  return readLogoBlock(logoFile, blockNumber);
}

}  // namespace

std::string loadLogo(Console& console, const Process& process, FileSystem& fileSystem,
                     bool useColor, std::string_view logoFileName, int blockNumber) {
  if (!consoleCanShowLogo(console, process, useColor)) return {};
  const std::optional<LogoBlock> block =
      findLogoBlock(fileSystem, process.programPath(), logoFileName, blockNumber);
  if (!block) return {};
  for (const LogoGlyph& glyph : block->glyphs) {
    console.loadFontGlyph(glyph.code, std::span<const uint8_t, 16>(glyph.bitmap));
  }
  return block->text;
}

}  // namespace trawl
