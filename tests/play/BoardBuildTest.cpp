/*
 * Checks how LineGenerator turns level data into lines on the board: their world points, heads,
 * colours, occupied cells, grid markers and log messages. The fixture builds a scene and
 * initialises its generator before each test. Whole levels go in through ImportFromFetchables or
 * PrepareForGeneration, single lines through CreateLineObject. Results are then read from the line
 * objects, the occupied grid and the captured log, message texts included.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ArrowCore/BoardLimits.h"
#include "Engine/render/LineRenderer.h"
#include "Engine/render/SpriteRenderer.h"
#include "PlayFixture.h"

namespace PlayTest {
namespace {

using ArrowCore::ArrowData;
using ArrowCore::LevelData;
using Engine::Color;
using Engine::LogLevel;

class BoardBuildTest : public PlayFixture {
protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // BuildScene fills in scene, so the generator pointer can be taken only after it. Init runs
    // before a test imports anything.
    BuildScene();
    generator = scene.generator;
    generator->SetEnabled(true);
    generator->Init();
  }
  ArrowCore::LineGenerator* generator = nullptr;
};

TEST_F(BoardBuildTest, LinesRunThroughTheirGridPointsHeadFirst) {
  LevelData level{3, 2, {ArrowData{0, 0, 0, 0, 1, {1, 0, 3}}}};  // (1,0) -> (0,0) -> (0,1)
  ASSERT_TRUE(generator->ImportFromFetchables(level));
  ASSERT_EQ(Lines().size(), 1u);
  LineController* line = Lines()[0];
  // A world position is the grid point minus half the board size: on 3 x 2, index 1 is (1, 0) and
  // lands at (1 - 1.5, 0 - 1) = (-0.5, -1). The order of the indices is kept, so the first point
  // is the head.
  EXPECT_EQ(line->points, (std::vector<Vector2>{{-0.5f, -1}, {-1.5f, -1}, {-1.5f, 0}}));
  EXPECT_EQ(line->sceneObject()->GetName(), "Arrow_L3_B1");
  auto* renderer = line->GetComponent<Engine::LineRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->positionCount(), 3);
  EXPECT_FLOAT_EQ(renderer->widthMultiplier, 0.2f);
  EXPECT_EQ(renderer->sortingOrder, 10);
  ASSERT_NE(line->arrow, nullptr);
  EXPECT_EQ(line->arrow->Position(), Engine::Vector3(-0.5f, -1, 0));
  EXPECT_FLOAT_EQ(line->arrow->localScale.x, 0.5f);
  // One above the line's own order of 10, so the head is drawn over the line.
  EXPECT_EQ(line->arrow->GetComponent<Engine::SpriteRenderer>()->sortingOrder, 11);
  // Thirty units a second is half a unit a frame at 60 frames a second.
  EXPECT_FLOAT_EQ(line->moveSpeed * line->moveSpeedMultiplier, 30.0f);
  EXPECT_TRUE(generator->GetOccupiedGrid().Get(0, 1));
  EXPECT_FALSE(generator->GetOccupiedGrid().Get(2, 1));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "✓ 加载成功: 3x2, 1个箭头"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "✓ 成功还原 1 个箭头"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "  长度 3: 1 个箭头"));
  // Three of the six cells are covered.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "  填充率: 50.0%"));
}

TEST_F(BoardBuildTest, TheHeadPointsAwayFromTheSecondPoint) {
  struct Case {
    std::vector<ArrowCore::GridPoint> points;
    float rotation;
  };
  const std::vector<Case> cases = {{{{2, 5}, {2, 4}, {3, 4}}, 0},   // up
                                   {{{2, 5}, {3, 5}}, 90},           // left
                                   {{{2, 5}, {2, 6}}, 180},          // down
                                   {{{3, 5}, {2, 5}}, -90}};         // right
  // CreateLineObject is called without an import here, so the board size is set by hand.
  generator->width = generator->height = 10;
  for (const Case& c : cases) {
    LineController* line = generator->CreateLineObject(c.points);
    // Both angles are brought into the range 0 to 360 before comparing, so -90 and 270 count as
    // the same heading, as do 180 and -180.
    float r = std::fmod(line->arrow->localRotation + 360.0f, 360.0f);
    EXPECT_NEAR(r, std::fmod(c.rotation + 360.0f, 360.0f), 1e-3) << c.rotation;
  }
}

TEST_F(BoardBuildTest, LinesTakeTheThemeColour) {
  auto* user = Core::Utils::UserCacheMgr::Instance()->GetUserData();
  struct Case {
    int theme;
    Color line, background;
  };
  const std::vector<Case> cases = {{1, Color::Black(), Color::White()},
                                   {2, *Color::FromHex("#D8E4FE"), *Color::FromHex("#32374D")}};
  for (const Case& c : cases) {
    user->SetTheme(c.theme);
    // The import follows SetTheme, so the line is built with the theme under test already set. The
    // background is refreshed by its own call below.
    LevelData level{4, 4, {ArrowData{0, 0, 0, 0, 0, {1, 5}}}};
    ASSERT_TRUE(generator->ImportFromFetchables(level));
    EXPECT_EQ(Lines().at(0)->DrawnLineColor(), c.line) << c.theme;
    EXPECT_EQ(Lines().at(0)->DrawnHeadColor(), c.line) << c.theme;
    scene.game->SetBgColor();
    EXPECT_EQ(scene.game->bgImage->color, c.background) << c.theme;
  }
}

TEST_F(BoardBuildTest, ColoursByLengthFollowTheScale) {
  generator->colorByLength = true;
  generator->width = 30;
  generator->height = 30;
  struct Case {
    int length;
    Color colour;
  };
  // Both sides of two colour changes are pinned: 5 is still green while 6 is blue, and 19 is red
  // while 20 is purple. The line of eleven points below must take the colour listed for 11.
  const std::vector<Case> cases = {{2, {0.2f, 0.8f, 0.2f, 1}}, {5, {0.2f, 0.8f, 0.2f, 1}}, {6, {0.2f, 0.6f, 1, 1}},
                                   {11, {0.9f, 0.9f, 0.2f, 1}}, {19, {0.9f, 0.2f, 0.2f, 1}}, {20, {0.8f, 0.2f, 0.8f, 1}}};
  for (const Case& c : cases) EXPECT_EQ(generator->GetColorForLength(c.length), c.colour) << c.length;
  std::vector<ArrowCore::GridPoint> eleven;
  for (int y = 0; y < 11; ++y) eleven.push_back({0, y});
  EXPECT_EQ(generator->CreateLineObject(eleven)->color, Color(0.9f, 0.9f, 0.2f, 1));
}

// The import still reports success although four of the six entries give no line. Their order
// matters: {0, 1} comes before {4, 0}, so it takes cell (0, 0) first and the later line is the one
// refused.
TEST_F(BoardBuildTest, BadLinesAreSkippedWithAWarningAndTheRestIsBuilt) {
  // Made in code, so not checked by the file reader.
  LevelData level{4, 4,
                  {ArrowData{0, 0, 0, 0, 0, {6}},            // one point: its cell is still marked
                   ArrowData{0, 0, 0, 0, 0, {15, 16}},       // off the board
                   ArrowData{0, 0, 0, 0, 0, {0, 2}},         // not neighbours
                   ArrowData{0, 0, 0, 0, 0, {0, 1}},
                   ArrowData{0, 0, 0, 0, 0, {4, 0}},         // covers (0,0) again
                   ArrowData{0, 0, 0, 0, 0, {12, 13}}}};
  ASSERT_TRUE(generator->ImportFromFetchables(level));
  EXPECT_EQ(Lines().size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "箭头太短，跳过 (长度=1)"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "箭头无效，跳过: index 16 (entry 1) is outside the board (0..15)"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "箭头无效，跳过: entries 0 and 1 (indices 0 and 2) are not neighbouring points"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "箭头重叠，跳过: cell (0, 0) is already covered"));
  const auto& grid = generator->GetOccupiedGrid();
  EXPECT_TRUE(grid.Get(2, 1));   // the one-point line
  EXPECT_FALSE(grid.Get(3, 3));  // from the off-board line: nothing marked
  EXPECT_FALSE(grid.Get(0, 1));  // from the overlapping line
  // One cell from the one-point line, two from {0, 1} and two from {12, 13}.
  EXPECT_EQ(grid.CountSet(), 5);
}

TEST_F(BoardBuildTest, BoardsLargerThanThePlayAreaAreRefused) {
  struct Case {
    int width, height;
    bool built;
  };
  // The largest board, 30 x 60, is still accepted; one more column or one more row is refused, and
  // so is a width of zero.
  for (const Case& c : {Case{30, 60, true}, Case{31, 2, false}, Case{2, 61, false}, Case{0, 5, false}}) {
    log.Clear();
    LevelData level{c.width, c.height, {ArrowData{0, 0, 0, 0, 0, {0, 1}}}};
    EXPECT_EQ(generator->ImportFromFetchables(level), c.built) << c.width << "x" << c.height;
    EXPECT_EQ(generator->PrepareForGeneration(level), c.built) << c.width << "x" << c.height;
    // The import and the preparation each log one error for a refused board, which makes two.
    // Clearing the log at the top of the loop keeps the cases apart.
    EXPECT_EQ(log.Count(LogLevel::Error), c.built ? 0u : 2u);
  }
  // The log still holds the messages of the last case, so 0 x 5 has to stay at the end of the
  // list.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "LineGenerator: level not built: board size 0 x 5 is empty (XSize and YSize must be at least 1)"));
}

TEST_F(BoardBuildTest, GridPointMarkersAreMadeForEveryPoint) {
  generator->showGridPoints = true;
  LevelData level{3, 2, {ArrowData{0, 0, 0, 0, 0, {0, 1}}}};
  ASSERT_TRUE(generator->PrepareForGeneration(level));
  ASSERT_EQ(generator->GridPointObjects().size(), 6u);
  // Markers are stored column by column with y running fastest, so entry 1 is (0, 1), not (1, 0).
  // Its world position is (0 - 1.5, 1 - 1).
  EXPECT_EQ(generator->GridPointObjects()[1]->GetName(), "GridPoint_0_1");
  EXPECT_EQ(generator->GridPointObjects()[1]->Position(), Engine::Vector3(-1.5f, 0, 0));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "准备生成关卡: 3x2"));
  generator->ToggleGridPoints(false);
  EXPECT_FALSE(generator->GridPointObjects()[0]->activeSelf());
  auto dot = ArrowCore::LineGenerator::CreateCircleSprite();
  EXPECT_EQ(dot->texture->GetPixel(16, 16).a, 1.0f);
  EXPECT_EQ(dot->texture->GetPixel(16, 0).a, 1.0f);  // distance 16: inside
  // Fifteen pixels from the centre (16, 16) on both axes is a distance of about 21.2, outside the
  // circle.
  EXPECT_EQ(dot->texture->GetPixel(1, 1).a, 0.0f);
}

}  // namespace
}  // namespace PlayTest
