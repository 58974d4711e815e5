// The cell map of the collision test: which lines a query box finds, and in which order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "ArrowCore/BoardCells.h"

namespace {

using ArrowCore::BoardCells;
using Engine::Vector2;

// Stand-ins for lines: the map only keeps and hands back their addresses.
const auto* const A = reinterpret_cast<const ArrowCore::LineController*>(0x10);
const auto* const B = reinterpret_cast<const ArrowCore::LineController*>(0x20);
const auto* const C = reinterpret_cast<const ArrowCore::LineController*>(0x30);

std::vector<const ArrowCore::LineController*> LinesNear(const BoardCells& cells, BoardCells::Box box) {
  std::vector<BoardCells::Candidate> near;
  EXPECT_TRUE(cells.Near(box, near));
  std::vector<const ArrowCore::LineController*> lines;
  for (const auto& c : near)
    if (lines.empty() || lines.back() != c.line) lines.push_back(c.line);
  return lines;
}

TEST(BoardCellsTest, QueriesFindTheLinesInTheirCellsInTheOrderTheyCameIn) {
  const std::vector<Vector2> a = {{0, 0}, {0, 1}, {0, 2}};     // a column at x = 0
  const std::vector<Vector2> b = {{3.5f, -2}, {2.5f, -2}};      // a row at y = -2
  const std::vector<Vector2> c = {{-10, 5}, {-10, 4}};
  BoardCells cells;
  cells.Place(B, &b);
  cells.Place(A, &a);
  cells.Place(C, &c);
  struct Case {
    const char* what;
    BoardCells::Box box;
    std::vector<const ArrowCore::LineController*> lines;
  };
  const std::vector<Case> cases = {
      {"on the column", {-0.2f, 0.4f, 0.2f, 0.6f}, {A}},
      {"the cell left of the column", {-0.6f, 1.2f, -0.4f, 1.4f}, {}},
      {"just above the column's top", {-0.1f, 2.01f, 0.1f, 2.4f}, {A}},  // the top point's cell
      {"between the two", {0.5f, -2.5f, 2.7f, 0.2f}, {B, A}},           // B came in first
      {"far from all", {8, 8, 9, 9}, {}},
      {"the third one", {-10.4f, 4.5f, -9.6f, 4.6f}, {C}},
      {"all of the board", {-20, -30, 20, 30}, {B, A, C}},
  };
  for (const Case& k : cases) EXPECT_EQ(LinesNear(cells, k.box), k.lines) << k.what;

  // Placed again (collided: now in the way with other points) it keeps its place in the order.
  const std::vector<Vector2> moved = {{3, -1}, {3, -2}};
  cells.Place(A, &moved);
  EXPECT_EQ(LinesNear(cells, {-0.2f, 0.4f, 0.2f, 0.6f}), (std::vector<const ArrowCore::LineController*>{}));
  EXPECT_EQ(LinesNear(cells, {2.9f, -2.1f, 3.1f, -1.9f}), (std::vector<const ArrowCore::LineController*>{B, A}));
  // Sliding out: in no cell, still in the map.
  cells.Place(B, nullptr);
  EXPECT_EQ(LinesNear(cells, {2.9f, -2.1f, 3.1f, -1.9f}), (std::vector<const ArrowCore::LineController*>{A}));
  EXPECT_TRUE(cells.Contains(B));
  EXPECT_EQ(cells.Size(), 3u);
  cells.Remove(A);
  EXPECT_FALSE(cells.Contains(A));
  EXPECT_EQ(LinesNear(cells, {-20, -30, 20, 30}), (std::vector<const ArrowCore::LineController*>{C}));
  // A line coming in after a removal goes last.
  cells.Place(A, &a);
  cells.Place(B, &b);
  EXPECT_EQ(LinesNear(cells, {-20, -30, 20, 30}), (std::vector<const ArrowCore::LineController*>{B, C, A}));
}

TEST(BoardCellsTest, LinesOffTheCellsOrMovingAreFoundByEveryQuery) {
  struct Case {
    const char* what;
    std::vector<Vector2> points;
    bool everywhere;
  };
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"far right", {{100, 0}, {101, 0}}, false},
      {"below the covered rows", {{0, -40.5f}, {0, -39.5f}}, false},
      {"not a number", {{nan, 0}, {0, 0}}, false},
      {"infinite", {{0, 0}, {inf, 0}}, false},
      {"on the board, moving", {{1, 1}, {1, 2}}, true},
  };
  for (const Case& k : cases) {
    BoardCells cells;
    cells.Place(A, &k.points, k.everywhere);
    EXPECT_EQ(LinesNear(cells, {5, 5, 5.5f, 5.5f}), (std::vector<const ArrowCore::LineController*>{A})) << k.what;
    cells.Remove(A);
    EXPECT_EQ(LinesNear(cells, {5, 5, 5.5f, 5.5f}), (std::vector<const ArrowCore::LineController*>{})) << k.what;
  }
  // A query that is not finite cannot be answered from the cells.
  BoardCells cells;
  std::vector<BoardCells::Candidate> near;
  EXPECT_FALSE(cells.Near({nan, 0, 1, 1}, near));
  EXPECT_FALSE(cells.Near({0, 0, inf, 1}, near));
}

}  // namespace
