// The board builder's random generation in the game scene: it makes exactly the board the level
// tool makes for the same seed, hands the grid to level play and keeps the length statistics.
#include <gtest/gtest.h>

#include "ArrowCore/ArrowGeneratorBoard.h"
#include "Engine/core/Random.h"
#include "play/PlayFixture.h"

namespace {

using ArrowCore::GridPoint;

// Indices count row by row from the bottom, so on a width of 4 they are cells (1, 0) and (1, 1).
// The head comes first and faces down, straight off the board.
const char* kFreeLine = R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[1,5]}]})";

class RegenerateTest : public PlayTest::PlayFixture {};

TEST_F(RegenerateTest, TheSceneGeneratorMakesTheToolsBoardForTheSameSeed) {
  Start(kFreeLine);
  ASSERT_TRUE(rt.RunUntil([&] { return !scene.game->IsGenerating(); }, 60));
  ArrowCore::LineGenerator& generator = *scene.generator;
  generator.width = 11;
  generator.height = 17;
  generator.lengthConfigs = {{7, 2, 2, 3}, {4, 3, 0, 10}};
  generator.maxLineLength = 12;

  // Seeded right before the call: any draw in between would shift the sequence away from the one
  // GenerateBoardFromSeed starts with the same 9.
  Engine::Random::InitState(9);
  log.Clear();
  generator.RegenerateArrows();
  EXPECT_EQ(log.Lines().front(), (Engine::LogLine{Engine::LogLevel::Info, "[LineGenerator] 重新生成箭头"}));

  ArrowCore::GeneratorSettings settings;
  settings.width = 11;
  settings.height = 17;
  settings.lengthConfigs = generator.lengthConfigs;
  settings.maxLineLength = 12;
  Engine::LogCapture quiet;
  ArrowCore::GeneratedBoard board = ArrowCore::GenerateBoardFromSeed(settings, 9);

  // The old line is gone (destroyed at the end of the frame); the new ones are listed in order.
  rt.RunFrames(1);
  const auto& lines = scene.game->GetAllLines();
  // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(lines.size(), board.level->Arrows.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    std::vector<int32_t> indices;
    for (Engine::Vector2 p : lines[i]->points) {
      // Points are world positions, so each is turned back into a cell and then an index: cell (3,
      // 2) on a width of 11 gives 2 * 11 + 3 = 25. Keeping the order of points also checks which
      // end is the head.
      GridPoint cell = ArrowCore::WorldToCell(p, 11, 17);
      indices.push_back(cell.y * 11 + cell.x);
    }
    EXPECT_EQ(indices, board.level->Arrows[i].Indices) << "line " << i;
  }
  // Level play holds the new grid; the statistics match the tool's tally.
  EXPECT_EQ(scene.game->GetGridWidth(), 11);
  // These counts agree only if the old line's cells are gone from the grid and no two new lines
  // share a cell.
  EXPECT_EQ(scene.game->GetOccupiedGrid().CountSet(), board.tally.TotalCells());
  EXPECT_EQ(scene.game->GridCellCount(), board.tally.TotalCells());
  EXPECT_EQ(generator.GetArrowLengthStats(), board.tally.GetArrowLengthStats());
  EXPECT_EQ(generator.GetArrowStatsString(), board.tally.GetArrowStatsString());
  // Editing the returned map must not reach the generator's own statistics. Key 99 is far above
  // the maxLineLength of 12, so no real line can have put it there.
  auto copy = generator.GetArrowLengthStats();
  copy[99] = 1;
  EXPECT_EQ(generator.GetArrowLengthStats().count(99), 0u);
}

TEST_F(RegenerateTest, SettingsThatCannotWorkChangeNothing) {
  Start(kFreeLine);
  ASSERT_TRUE(rt.RunUntil([&] { return !scene.game->IsGenerating(); }, 60));
  ArrowCore::LineGenerator& generator = *scene.generator;
  struct Case {
    int width, height;
    std::vector<ArrowCore::LengthConfig> rows;
    int maxLineLength;
    std::string error;
  };
  // Each case breaks one setting: a width one above the limit of 30, a row of length 1, and a
  // maxLineLength of 0. The row number in the message counts from 1.
  const std::vector<Case> cases = {
      {31, 10, {}, 20, "[LineGenerator] cannot generate: board size 31 x 10 is larger than the play area allows (at most 30 columns and 60 rows)"},
      {10, 10, {{1, 2, 0, 10}}, 20, "[LineGenerator] cannot generate: row 1 (length 1): length must be at least 2, a line needs two cells"},
      {10, 10, {}, 0, "[LineGenerator] cannot generate: maxLineLength is 0; it must be at least 2"},
  };
  for (const Case& c : cases) {
    // One generator serves all cases, so every setting is written each time; otherwise a bad value
    // from the case before would still be in force.
    generator.width = c.width;
    generator.height = c.height;
    generator.lengthConfigs = c.rows;
    generator.maxLineLength = c.maxLineLength;
    log.Clear();
    generator.RegenerateArrows();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error)) << c.error;
    // Lines are destroyed at the end of a frame, so a line wrongly removed would still be counted
    // without this step.
    rt.RunFrames(1);
    ASSERT_EQ(scene.game->GetAllLines().size(), 1u) << "the level's line is still there";
    // 4 is the width of the starting level, which differs from the 31 and 10 asked for, so a grid
    // replaced by mistake would show.
    EXPECT_EQ(scene.game->GetGridWidth(), 4);
  }
}

}  // namespace
