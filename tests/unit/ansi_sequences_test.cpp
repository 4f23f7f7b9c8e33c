/*
 * Checks the exact bytes of the escape sequences for colours and cursor moves.
 */
#include "platform/ansi_sequences.h"

#include <gtest/gtest.h>

namespace trawl {
namespace {

// The PC and ANSI number red and blue the other way round, so 1 becomes 34 and 4 becomes 31.
// Adding 8 brightens and 16 blinks: 28 is 16 + 8 + 4, hence 5 and 91.
TEST(ColorSequence, MapsThePaletteOntoAnsiColours) {
  const struct {
    Colors colors;
    const char* sequence;
  } cases[] = {
      {{7, 0}, "\x1b[0m"},
      {{15, 0}, "\x1b[0;97;40m"},
      {{0, 7}, "\x1b[0;30;47m"},
      {{1, 0}, "\x1b[0;34;40m"},  // the PC's blue
      {{4, 0}, "\x1b[0;31;40m"},  // the PC's red
      {{6, 3}, "\x1b[0;33;46m"},
      {{9, 0}, "\x1b[0;94;40m"},
      {{14, 1}, "\x1b[0;93;44m"},
      {{7, 4}, "\x1b[0;37;41m"},
      {{23, 0}, "\x1b[0;5;37;40m"},  // blinking light grey is no
                                     // default
      {{28, 5}, "\x1b[0;5;91;45m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(colorSequence(c.colors), c.sequence)
        << c.colors.foreground << " on " << c.colors.background;
  }
}

// Columns count from 1, so column 7 is a carriage return and six steps right.
TEST(CursorMove, MovesByRowsThenToTheColumn) {
  EXPECT_EQ(cursorMove(0, 1), "\r");
  EXPECT_EQ(cursorMove(0, 7), "\r\x1b[6C");
  EXPECT_EQ(cursorMove(-3, 1), "\x1b[3A\r");
  EXPECT_EQ(cursorMove(2, 10), "\x1b[2B\r\x1b[9C");
}

}  // namespace
}  // namespace trawl
