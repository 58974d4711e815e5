// The blocking relation found through the cell map (PlanCells) is the one the rule gives when
// every sample is compared with every segment: on generated boards of several sizes (odd widths
// put the points on half units), with lines gone or tapped, for several sample steps, and for
// lines off the grid at any angle, including lines too far out to be mapped.
#include <gtest/gtest.h>

#include "ArrowCore/ArrowGeneratorBoard.h"
#include "ArrowCore/BlockingGraph.h"
#include "ArrowCore/PlanCells.h"
#include "Engine/core/Log.h"
#include "Engine/core/Random.h"

namespace {

using ArrowCore::BlockingGraph;
using ArrowCore::PlanLine;

std::vector<PlanLine> Generated(int32_t width, int32_t height, uint32_t seed) {
  ArrowCore::GeneratorSettings settings;
  settings.width = width;
  settings.height = height;
  Engine::LogCapture quiet;
  return ArrowCore::PlanLinesFromLevel(*ArrowCore::GenerateBoardFromSeed(settings, seed).level);
}

std::vector<PlanLine> Scattered(uint32_t seed, float spread, int count) {
  Engine::RandomSource random(seed);
  std::vector<PlanLine> lines;
  for (int id = 1; id <= count; ++id) {
    PlanLine line;
    line.id = static_cast<uint64_t>(id);
    Engine::Vector2 p{random.Range(-spread, spread), random.Range(-spread, spread)};
    for (int k = 0; k < 1 + id % 5; ++k) {
      line.points.push_back(p);
      p += random.Range(0, 2) == 0 ? Engine::Vector2{random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f)}
                                   : Engine::Vector2{static_cast<float>(random.Range(-1, 2)), static_cast<float>(random.Range(-1, 2))};
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(PlanCellsTest, BlockersAreThoseOfTheFullComparison) {
  struct Board {
    const char* what;
    std::vector<PlanLine> lines;
  };
  std::vector<Board> boards = {
      {"7 x 9", Generated(7, 9, 1)},
      {"13 x 21", Generated(13, 21, 2)},
      {"30 x 60", Generated(30, 60, 3)},
      {"off the grid", Scattered(4, 14, 80)},
      {"close together", Scattered(5, 3, 40)},
      {"far out (not mapped)", Scattered(6, 30000, 30)},
  };
  // Lines gone and tapped: gone ones neither block nor are asked about in a plan.
  std::vector<PlanLine> partly = boards[2].lines;
  for (size_t i = 0; i < partly.size(); i += 3) partly[i].active = false;
  for (size_t i = 1; i < partly.size(); i += 4) partly[i].clicked = true;
  boards.push_back({"30 x 60, a third gone", partly});

  int compared = 0, blocked = 0;
  for (const Board& board : boards)
    for (float step : {0.1f, 0.05f, 0.37f, 1.0f, 3.0f}) {
      BlockingGraph fast, full;
      fast.settings.showDebugLog = full.settings.showDebugLog = false;
      fast.settings.pathCheckStep = full.settings.pathCheckStep = step;
      full.settings.exhaustive = true;
      const ArrowCore::PlanCells cells(board.lines);
      for (size_t i = 0; i < board.lines.size(); ++i) {
        const auto expected = full.GetBlockingArrows(i, board.lines);
        ASSERT_EQ(fast.GetBlockingArrows(i, board.lines, cells), expected) << board.what << " step " << step << " line " << i;
        ASSERT_EQ(fast.GetBlockingArrows(i, board.lines), expected) << board.what << " step " << step << " line " << i;
        ++compared;
        blocked += expected.empty() ? 0 : 1;
      }
    }
  EXPECT_GT(blocked, compared / 3);  // most lines have blockers, or the comparison shows little
}

TEST(PlanCellsTest, PlansAreThoseOfTheFullComparison) {
  for (const auto& lines : {Generated(11, 17, 7), Generated(30, 60, 8), Scattered(9, 10, 60)}) {
    BlockingGraph fast, full;
    fast.settings.showDebugLog = full.settings.showDebugLog = false;
    full.settings.exhaustive = true;
    fast.CalculateOptimalOrder(lines);
    full.CalculateOptimalOrder(lines);
    EXPECT_EQ(fast.optimalOrder, full.optimalOrder);
  }
}

}  // namespace
