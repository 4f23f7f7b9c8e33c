/*
 * Checks a model that tracks where a console cursor stands, counted from 1, as text, line feeds,
 * tabs and moves are applied. A full row leaves the column one past the width until something else
 * is printed.
 */
#include "platform/cursor_model.h"

#include <gtest/gtest.h>

namespace trawl {
namespace {

TEST(CursorModel, StartsAtColumnOneOfTheLastRow) {
  const CursorModel cursor(30, 100);
  EXPECT_EQ(cursor.row(), 30);
  EXPECT_EQ(cursor.column(), 1);
}

TEST(CursorModel, WrapsOnlyWhenACharacterFollowsTheLastColumn) {
  CursorModel cursor(25, 80);
  cursor.moveTo(3, 1);
  cursor.printRun(80);
  EXPECT_EQ(cursor.row(), 3);
  EXPECT_EQ(cursor.column(), 81);
  cursor.lineFeed();
  EXPECT_EQ(cursor.row(), 4);
  EXPECT_EQ(cursor.column(), 1);
  // From column 1 of row 4, 170 characters fill two rows and put 10 on row 6, so the next column
  // is 11.
  cursor.printRun(170);
  EXPECT_EQ(cursor.row(), 6);
  EXPECT_EQ(cursor.column(), 11);
}

TEST(CursorModel, AWideCharacterThatDoesNotFitGoesToTheNextRow) {
  CursorModel cursor(25, 80);
  cursor.moveTo(3, 80);
  // Two cells do not fit in column 80, so they take columns 1 and 2 below.
  cursor.print(2);
  EXPECT_EQ(cursor.row(), 4);
  EXPECT_EQ(cursor.column(), 3);
}

TEST(CursorModel, StaysOnTheLastRowAsTheScreenScrolls) {
  CursorModel cursor(25, 80);
  cursor.lineFeed();
  cursor.printRun(200);
  EXPECT_EQ(cursor.row(), 25);
  EXPECT_EQ(cursor.column(), 41);
}

TEST(CursorModel, TabsStopEveryEightColumnsUpToTheLast) {
  const struct {
    int from;
    int to;
  } cases[] = {{1, 9}, {8, 9}, {9, 17}, {75, 80}, {80, 80}};
  for (const auto& c : cases) {
    CursorModel cursor(25, 80);
    cursor.moveTo(1, c.from);
    cursor.tab();
    EXPECT_EQ(cursor.column(), c.to) << c.from;
  }
}

TEST(CursorModel, MovesAndResizesWithinTheScreen) {
  CursorModel cursor(25, 80);
  // Positions outside the screen are pulled to its nearest edge.
  cursor.moveTo(40, 0);
  EXPECT_EQ(cursor.row(), 25);
  EXPECT_EQ(cursor.column(), 1);
  cursor.moveTo(20, 70);
  cursor.resize(10, 40);
  EXPECT_EQ(cursor.row(), 10);
  EXPECT_EQ(cursor.column(), 40);
}

}  // namespace
}  // namespace trawl
