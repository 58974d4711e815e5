/*
 * Pins the arithmetic that ties level indices, grid cells and world positions together. An index
 * splits into column and row, a cell shifts by half the board size into world units, and the way
 * back adds that half and rounds. The cases are independent and share no state, so a failure
 * points at one conversion.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ArrowCore/BoardGrid.h"

namespace {

using ArrowCore::GridPoint;
using Engine::Vector2;

TEST(BoardGridTest, GridPointsSitAroundTheOrigin) {
  // A 3 x 2 board: columns at -1.5, -0.5, 0.5 and rows at -1, 0.
  struct Case {
    GridPoint p;
    Vector2 world;
  };
  // World is cell minus half the size, halves kept: on width 3, column 2 gives 2 - 1.5 = 0.5.
  const std::vector<Case> cases = {{{0, 0}, {-1.5f, -1.0f}}, {{1, 0}, {-0.5f, -1.0f}}, {{2, 1}, {0.5f, 0.0f}}};
  for (const Case& c : cases) EXPECT_EQ(ArrowCore::GridToWorld(c.p, 3, 2), c.world) << c.p.x << "," << c.p.y;
  // A 4-wide board has its columns at -2, -1, 0, 1.
  EXPECT_EQ(ArrowCore::GridToWorld({3, 0}, 4, 4).x, 1.0f);
}

TEST(BoardGridTest, IndicesAreRowMajorFromTheBottomRow) {
  // Column is the remainder and row the quotient by the width: 25 = 2 * 10 + 5 gives (5, 2).
  EXPECT_EQ(ArrowCore::IndexToPoint(25, 10), GridPoint(5, 2));
  EXPECT_EQ(ArrowCore::IndexToPoint(26, 10), GridPoint(6, 2));
  EXPECT_EQ(ArrowCore::IndexToPoint(36, 10), GridPoint(6, 3));
  EXPECT_EQ(ArrowCore::IndexToPoint(0, 10), GridPoint(0, 0));
}

TEST(BoardGridTest, RoundingSendsHalvesToTheEvenNeighbour) {
  struct Case {
    double value;
    int32_t rounded;
  };
  // Exact halves go to the even integer, so 2.5 and 3.5 end two apart; huge values are held at one
  // million either way.
  const std::vector<Case> cases = {{2.5, 2}, {3.5, 4}, {0.5, 0}, {-0.5, 0}, {-1.5, -2}, {2.49, 2},
                                   {2.51, 3}, {-2.6, -3}, {7.0, 7}, {1e12, 1000000}, {-1e12, -1000000}};
  for (const Case& c : cases) EXPECT_EQ(ArrowCore::RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(BoardGridTest, WorldPointsFallIntoCells) {
  // On a 4-wide board x = 0.5 lands in column round(2.5) = 2, x = 1.5 in round(3.5) = 4 (off the board).
  EXPECT_EQ(ArrowCore::WorldToCell({0.5f, 0.0f}, 4, 4), GridPoint(2, 2));
  EXPECT_EQ(ArrowCore::WorldToCell({1.5f, 0.0f}, 4, 4).x, 4);
  EXPECT_EQ(ArrowCore::WorldToCell({-1.5f, -1.0f}, 3, 2), GridPoint(0, 0));
}

TEST(BoardGridTest, GridIgnoresPointsOffTheBoard) {
  ArrowCore::BoolGrid grid(3, 2);
  grid.Set(2, 1);
  grid.Set(3, 0);   // off the board: ignored
  grid.Set(-1, 0);  // likewise
  grid.Set(0, 2);
  EXPECT_TRUE(grid.Get(2, 1));
  EXPECT_FALSE(grid.Get(3, 0));
  EXPECT_FALSE(grid.Get(-1, 0));
  // The count also shows that no ignored write landed in another cell.
  EXPECT_EQ(grid.CountSet(), 1);
  EXPECT_TRUE(ArrowCore::BoolGrid(0, 5).Empty());
}

TEST(BoardGridTest, DirectionsRunClockwiseFromUp) {
  EXPECT_EQ(ArrowCore::Directions[0], GridPoint(0, 1));
  EXPECT_EQ(ArrowCore::Directions[1], GridPoint(1, 0));
  EXPECT_EQ(ArrowCore::Directions[2], GridPoint(0, -1));
  EXPECT_EQ(ArrowCore::Directions[3], GridPoint(-1, 0));
}

}  // namespace
