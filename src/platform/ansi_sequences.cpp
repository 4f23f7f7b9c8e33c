#include "platform/ansi_sequences.h"

namespace trawl {
namespace {

// The ANSI colour of each of the eight basic palette colours: the PC counts
// blue as 1 and red as 4, ANSI the other way round.
constexpr int kAnsiOfPalette[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::string colorSequence(Colors colors) {
  if (colors == Colors{}) return std::string(kDefaultColors);
  const int foreground = colors.foreground & 15;
  const bool blinking = (colors.foreground & 16) != 0;
  std::string sequence = "\x1b[0;";
  if (blinking) sequence += "5;";
  const int ansi = kAnsiOfPalette[foreground & 7];
  sequence += std::to_string(foreground >= 8 ? 90 + ansi : 30 + ansi);
  sequence += ';';
  sequence += std::to_string(40 + kAnsiOfPalette[colors.background & 7]);
  sequence += 'm';
  return sequence;
}

std::string cursorMove(int rows, int column) {
  std::string sequence;
  if (rows < 0) sequence += "\x1b[" + std::to_string(-rows) + "A";
  if (rows > 0) sequence += "\x1b[" + std::to_string(rows) + "B";
  sequence += '\r';
  if (column > 1) sequence += "\x1b[" + std::to_string(column - 1) + "C";
  return sequence;
}

std::string cursorPosition(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string cursorLeft(int columns) { return "\x1b[" + std::to_string(columns) + "D"; }

}  // namespace trawl
