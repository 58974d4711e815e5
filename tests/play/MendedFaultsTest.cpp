#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace PlayTest {
namespace {

using ArrowCore::PlayState;
using Engine::Color;
using Engine::LogLevel;

// `count` vertical two-point lines in a row, heads on row 0 pointing down: all free.
std::string Columns(int count) {
  std::string arrows;
  for (int x = 0; x < count; ++x)
    arrows += std::string(x ? "," : "") + "{\"Indices\":[" + std::to_string(x) + "," + std::to_string(x + count) + "]}";
  return R"({"XSize":)" + std::to_string(count) + R"(,"YSize":2,"Arrows":[)" + arrows + "]}";
}

TEST_F(PlayFixture, StartingAgainDuringTheAnimatedBuildStopsTheOldBuild) {
  struct Case {
    const char* name;
    std::function<void()> interrupt;
    size_t lines;
  };
  const std::vector<Case> cases = {
      {"restart", [&] { scene.game->RestartGame(); }, 8},
      {"next level", [&] { scene.game->NextLevel(2); }, 3},
      {"clear", [&] { scene.game->ClearGame(); }, 0},
  };
  for (const Case& c : cases) {
    Put(Columns(3), 2);
    Start(Columns(8));
    Frames(4);  // a few lines are on the board, the rest still to come
    ASSERT_TRUE(scene.game->IsGenerating()) << c.name;
    ASSERT_GT(Lines().size(), 0u) << c.name;
    c.interrupt();
    Frames(20);
    EXPECT_FALSE(scene.game->IsGenerating()) << c.name;
    EXPECT_EQ(Lines().size(), c.lines) << c.name;
    // No twins left over from the interrupted build, listed or not.
    size_t live = 0;
    for (auto* line : rt.FindComponentsOfType<LineController>())
      if (line->sceneObject()->activeInHierarchy()) ++live;
    EXPECT_EQ(live, c.lines) << c.name;
  }
  // The restarted level can still be cleared.
  Start(Columns(8));
  Frames(4);
  scene.game->RestartGame();
  std::string taps;
  for (int x = 0; x < 8; ++x) taps += std::to_string(30 + x) + " " + std::to_string(x - 4) + " -0.5\n";
  EXPECT_EQ(Replay(taps).Line(), "result: win hearts=3 lines=0");
}

TEST_F(PlayFixture, ALineHitTwiceDuringItsFlashGetsItsOwnColourBack) {
  // 7 x 3: A (row 1, pointing right) and C (row 1, pointing left) both run into B, the column in
  // the middle; C's hit comes two frames after A's, while B is still flashing.
  Start(R"({"XSize":7,"YSize":3,"Arrows":[{"Indices":[8,7]},{"Indices":[17,10,3]},{"Indices":[12,13]}]})");
  Frames(5);
  LineController* b = LineAt(3, 2, 7, 3);
  ASSERT_NE(b, nullptr);
  Frames(8, "1 -3 -0.5\n3 2.5 -0.5\n");
  EXPECT_EQ(b->DrawnLineColor(), Color::Red());
  auto result = Replay("");
  rt.RunFrames(30);
  EXPECT_EQ(result.Line(), "result: playing hearts=1 lines=3");
  EXPECT_EQ(b->DrawnLineColor(), Color::Black());
  EXPECT_EQ(b->DrawnHeadColor(), Color::Black());
  // B itself still leaves cleanly.
  EXPECT_EQ(Replay("1 -0.5 0\n").Line(), "result: playing hearts=1 lines=2");
}

TEST_F(PlayFixture, ABoardLargerThanThePlayAreaIsRefusedWithAMessage) {
  BuildScene();
  // Records made in code skip the file check; the builder refuses them.
  ArrowCore::LevelData wide{31, 4, {ArrowCore::ArrowData{0, 0, 0, 0, 0, {0, 1}}}};
  levels->preLoadLevels[1] = std::make_shared<ArrowCore::LevelData>(wide);
  for (bool animated : {true, false}) {
    services.calls.clear();
    scene.game->enableGenerateAnimation = animated;
    scene.game->Init(scene.hearts, nullptr, 1, scene.slider);
    Frames(3);
    EXPECT_EQ(scene.game->State(), PlayState::Unavailable);
    EXPECT_TRUE(Lines().empty());
    ASSERT_EQ(services.Starting("LevelUnavailable").size(), 1u) << animated;
    EXPECT_EQ(services.Starting("LevelUnavailable")[0],
              "LevelUnavailable 1: board size 31 x 4 is larger than the play area allows (at most 30 columns and 60 rows)");
  }
}

TEST_F(PlayFixture, LevelNumbersBelowOneAreLevelOne) {
  Put(Columns(2), 1);
  for (int level : {0, -3}) {
    BuildScene();
    scene.game->Init(scene.hearts, nullptr, level, scene.slider);
    Frames(5);
    EXPECT_EQ(scene.game->CurrentLevel(), 1);
    EXPECT_EQ(Lines().size(), 2u);
  }
}

TEST_F(PlayFixture, AMissingLevelIsLoadedOrReportedWithAWayToRetry) {
  BoardTest::TempRoot assets;
  Engine::AssetCatalogue catalogue(rt, assets.path());
  assets.Write("Levels1/Level12.json", Columns(2));  // level 2
  BuildScene();
  // Level 2 was never preloaded: it is loaded now and then started.
  scene.game->Init(scene.hearts, nullptr, 2, scene.slider);
  EXPECT_EQ(scene.game->State(), PlayState::Unavailable);
  ASSERT_TRUE(BoardTest::Settle(rt, catalogue, [&] { return scene.game->State() == PlayState::Playing; }));
  EXPECT_EQ(Lines().size(), 2u);

  // Level 3 (Level6.json) does not exist: an empty board and a message, not a frozen game.
  scene.game->NextLevel(3);
  ASSERT_TRUE(BoardTest::Settle(rt, catalogue, [&] { return !services.Starting("LevelUnavailable").empty(); }));
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(services.Starting("LevelUnavailable")[0], "LevelUnavailable 3: the level file Levels1/Level6.json could not be loaded (file not found)");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to load asset at path: Levels1/Level6.json"));
  // Once the file is there, the offered retry plays it.
  assets.Write("Levels1/Level6.json", Columns(3));
  ASSERT_TRUE(services.retry);
  services.retry();
  ASSERT_TRUE(BoardTest::Settle(rt, catalogue, [&] { return scene.game->State() == PlayState::Playing; }));
  EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(PlayFixture, ALevelWithNothingToClearIsFramedAndCountsAsWon) {
  // An arrow without points: no line, nothing to draw or frame.
  Start(R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[]}]})");
  Frames(10);
  EXPECT_EQ(scene.cameraController->boardMinX, -2);  // +-XSize/2
  EXPECT_EQ(scene.game->State(), PlayState::Won);
  Start(R"({"XSize":4,"YSize":4,"Arrows":[]})");
  Frames(10);
  EXPECT_FLOAT_EQ(scene.cameraController->boardMinX, -10);
  EXPECT_EQ(scene.game->State(), PlayState::Won);
}

TEST_F(PlayFixture, ALineThatLeavesDuringTheBuildDoesNotWinTheLevel) {
  // 2 x 60: the first line stands at the top, pointing up, and is gone a few frames after its
  // tap; ten one-point records (skipped, one frame each) keep the build going until the last
  // line, in column 1, is built after it has left.
  std::string arrows = R"({"Indices":[118,116]})";
  for (int k = 0; k < 10; ++k) arrows += ",{\"Indices\":[" + std::to_string(2 * k) + "]}";
  arrows += R"(,{"Indices":[1,3]})";
  Start(R"({"XSize":2,"YSize":60,"Arrows":[)" + arrows + "]}");
  Frames(30, "3 -1 28.5\n");
  EXPECT_FALSE(scene.game->IsGenerating());
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_EQ(scene.game->State(), PlayState::Playing);
  EXPECT_EQ(services.Count("OpenVictory"), 0);
  EXPECT_EQ(services.Count("PlayEffect 1"), 1);  // the tap did land
}

}  // namespace
}  // namespace PlayTest
