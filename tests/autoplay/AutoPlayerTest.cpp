// The automatic player in level play, frame by frame on the fixed clock: taps in plan order,
// re-planning after a collision, the time-out, the keys, the messages and the next level after a
// win.
#include <gtest/gtest.h>

#include "ArrowCore/AutoPlayer.h"
#include "Engine/input/ScriptedInputSource.h"
#include "play/PlayFixture.h"

namespace {

using ArrowCore::LineController;
using ArrowCore::PlayState;
using ArrowCore::SmartAutoPlayer;
using Engine::LogLevel;

// 4 x 4: A from (1,1) to (0,1) points right at B, a vertical line (3,2)-(3,0) pointing up.
const char* kBlocked = R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[5,4]},{"Indices":[11,7,3]}]})";
// 4 x 4: one line from (1,0) to (1,1), head at (1,0) pointing down, free to leave.
const char* kFreeLine = R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[1,5]}]})";
// 4 x 4: two lines facing each other in row 1.
const char* kFacing = R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[5,4]},{"Indices":[6,7]}]})";
// 5 x 5: a wall in column 4 pointing up, three short lines pointing right at it, and a free line
// on the top row pointing left.
const char* kFive =
    R"({"XSize":5,"YSize":5,"Arrows":[{"Indices":[24,19,14,9,4]},{"Indices":[2,1]},{"Indices":[7,6]},{"Indices":[12,11]},{"Indices":[20,21]}]})";

class AutoPlayerTest : public PlayTest::PlayFixture {
protected:
  // The board scene's player, switched on from the scene start (before the first frame).
  SmartAutoPlayer* AddPlayer(bool on = true) {
    if (!scene.game) BuildScene();
    player = scene.autoPlayer;
    player->enableAutoPlay = on;
    return player;
  }
  std::vector<std::string> PlayerLines() const {
    std::vector<std::string> out;
    for (const auto& l : log.Lines())
      if (l.text.rfind("[SmartAutoPlayer] ", 0) == 0) out.push_back(l.text.substr(18));
    return out;
  }
  size_t CountOf(const std::string& message) const {
    auto lines = PlayerLines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), message));
  }
  size_t IndexOf(const std::string& message) const {
    auto lines = PlayerLines();
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), message) - lines.begin());
  }
  std::string TapMessage(LineController* line) const {
    return "✓ 点击箭头 #" + std::to_string(line->sceneObject()->Id()) + " (长度: " + std::to_string(line->points.size()) + ")";
  }
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 60) { return rt.RunUntil(done, maxFrames); }

  SmartAutoPlayer* player = nullptr;
};

TEST_F(AutoPlayerTest, TheFreeLineIsTappedFirstAndTheLevelIsClearedWithoutCollisions) {
  Start(kBlocked);
  Put(kFreeLine, 2);
  AddPlayer();
  ASSERT_TRUE(RunUntil([&] { return !scene.game->IsGenerating() && Lines().size() == 2; }));
  LineController* a = LineAt(1, 1, 4, 4);
  LineController* b = LineAt(3, 2, 4, 4);
  const std::string tapA = TapMessage(a), tapB = TapMessage(b);
  ASSERT_TRUE(RunUntil([&] { return scene.game->State() == PlayState::Won; }));
  EXPECT_LT(IndexOf(tapB), IndexOf(tapA));
  EXPECT_LT(IndexOf(tapA), PlayerLines().size());
  EXPECT_EQ(player->counts.taps, 2);
  EXPECT_EQ(player->counts.collisions, 0);
  EXPECT_TRUE(HeartFull(0) && HeartFull(1) && HeartFull(2));
  // The automatic tap sets the line's own state: no tap sound, no vibration.
  EXPECT_TRUE(services.Starting("PlayEffect").empty());
  EXPECT_TRUE(services.Starting("Vibrate").empty());
}

TEST_F(AutoPlayerTest, AWonLevelGoesOnToTheNextAfterOneSecondWithoutTheVictoryScreen) {
  Start(kFreeLine);
  Put(kBlocked, 2);
  AddPlayer();
  ASSERT_TRUE(RunUntil([&] { return scene.game->State() == PlayState::Won; }));
  const long long wonAt = rt.frameCount();
  ASSERT_TRUE(RunUntil([&] { return scene.game->CurrentLevel() == 2 && scene.game->State() != PlayState::Won; }, 200));
  // 0.1 s before the win is booked, then the one-second wait.
  EXPECT_NEAR(static_cast<double>(rt.frameCount() - wonAt), 66.0, 2.0);
  EXPECT_EQ(services.Count("OpenVictory"), 0);
  EXPECT_EQ(CountOf("✓ 关卡完成！准备下一关..."), 1u);
  EXPECT_EQ(SavedLevel(), 2);
  // The plan was dropped; the new board is planned once it is built, and cleared too.
  ASSERT_TRUE(RunUntil([&] { return scene.game->State() == PlayState::Won; }));
  EXPECT_EQ(player->counts.collisions, 0);
}

TEST_F(AutoPlayerTest, NothingIsPlannedWhileTheBoardIsBuilt) {
  Start(kFive);
  AddPlayer();
  while (scene.game->IsGenerating()) {
    rt.RunFrames(1);
    ASSERT_EQ(CountOf("开始计算最优顺序 (当前箭头数: 5)"), 0u);
  }
  ASSERT_TRUE(RunUntil([&] { return CountOf("开始计算最优顺序 (当前箭头数: 5)") == 1; }, 20));
  ASSERT_TRUE(RunUntil([&] { return Lines().size() == 4; }));
  ASSERT_TRUE(RunUntil([&] { return CountOf("箭头已成功移出 (剩余: 4)") == 1; }, 30));
}

TEST_F(AutoPlayerTest, LinesThatBlockEachOtherAreNeverTapped) {
  Start(kFacing);
  AddPlayer();
  rt.RunFrames(60 * 3);
  EXPECT_EQ(player->counts.taps, 0);
  for (LineController* line : Lines()) EXPECT_FALSE(line->isClicked);
  // Each step plans again and the planned line is refused, every 0.05 s.
  EXPECT_GT(CountOf("⚠️ 箭头状态已变化，重新计算..."), 40u);
  EXPECT_TRUE(HeartFull(2));
}

TEST_F(AutoPlayerTest, ACollisionForcesANewPlanAndTheLineReturnsToItsStart) {
  // Samples 3 units apart step over B, so A looks free, is tapped first and hits B.
  Start(kBlocked);
  AddPlayer()->pathCheckStep = 3.0f;
  ASSERT_TRUE(RunUntil([&] { return !scene.game->IsGenerating() && Lines().size() == 2; }));
  LineController* a = LineAt(1, 1, 4, 4);
  const std::vector<Engine::Vector2> start = a->points;
  const Engine::Vector3 headStart = a->arrow->Position();
  ASSERT_TRUE(RunUntil([&] { return player->counts.collisions == 1; }));
  const size_t collided = IndexOf("⚠️ 箭头碰撞！重新计算...");
  ASSERT_TRUE(RunUntil([&] { return !a->isClicked; }));
  // The return replays the snapshots of this move back to the points taken at the tap.
  EXPECT_EQ(a->points, start);
  EXPECT_EQ(a->arrow->Position(), headStart);
  EXPECT_FALSE(HeartFull(2));
  EXPECT_TRUE(HeartFull(1));
  ASSERT_TRUE(RunUntil([&] { return PlayerLines().size() > collided + 1; }, 60));
  auto lines = PlayerLines();
  auto plan = std::find(lines.begin() + static_cast<long>(collided), lines.end(), "开始计算最优顺序 (当前箭头数: 2)");
  EXPECT_NE(plan, lines.end()) << "a new plan follows the collision";
  // The new plan still misses B: A is tapped again, collides again, and again returns exactly to
  // its start (the histories of the first move were dropped at the second tap). It costs no
  // second heart.
  ASSERT_TRUE(RunUntil([&] { return player->counts.collisions == 2; }));
  ASSERT_TRUE(RunUntil([&] { return !a->isClicked; }));
  EXPECT_EQ(a->points, start);
  EXPECT_EQ(a->arrow->Position(), headStart);
  EXPECT_TRUE(HeartFull(1));
}

TEST_F(AutoPlayerTest, ALineThatTakesTooLongIsDroppedAndSkippedByTheNextPlan) {
  Start(kFreeLine);
  AddPlayer()->maxWaitTime = 0.05f;
  ASSERT_TRUE(RunUntil([&] { return CountOf("⚠️ 等待超时，重新计算...") == 1; }));
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_TRUE(Lines()[0]->isClicked) << "the line stays tapped and slides on";
  EXPECT_FALSE(player->currentClickedArrow.Get());
  ASSERT_TRUE(RunUntil([&] { return CountOf("箭头已失效，跳过") >= 1; }, 60));
  ASSERT_TRUE(RunUntil([&] { return scene.game->State() == PlayState::Won; }));
  EXPECT_EQ(player->counts.timeOuts, 1);
  EXPECT_EQ(player->counts.taps, 1);
}

TEST_F(AutoPlayerTest, WithNoLinesTheEndMessageComesOncePerSecond) {
  BuildScene();
  AddPlayer();
  rt.RunFrames(150);
  EXPECT_EQ(CountOf("没有箭头了，游戏结束"), 3u);
}

TEST_F(AutoPlayerTest, KeysToggleThePlayerAndForceANewPlan) {
  Start(kFacing);
  AddPlayer(false)->showDebugLog = false;
  Engine::ScriptedInputSource keys;
  const long long f = rt.frameCount();
  keys.KeyDown(f + 5, Engine::KeyCode::A);
  keys.KeyUp(f + 6, Engine::KeyCode::A);
  keys.KeyDown(f + 20, Engine::KeyCode::R);
  keys.KeyUp(f + 21, Engine::KeyCode::R);
  keys.KeyDown(f + 40, Engine::KeyCode::A);
  keys.KeyUp(f + 41, Engine::KeyCode::A);
  rt.SetInputSource(&keys);
  rt.RunFrames(10);
  EXPECT_TRUE(player->isPlaying);
  EXPECT_TRUE(player->enableAutoPlay);
  player->needRecalculate = false;
  rt.RunFrames(10);
  EXPECT_TRUE(player->needRecalculate) << "R forces a new plan";
  rt.RunFrames(30);
  rt.SetInputSource(nullptr);
  EXPECT_FALSE(player->isPlaying);
  EXPECT_FALSE(player->enableAutoPlay);
  // With showDebugLog off only the on/off lines are written.
  EXPECT_EQ(PlayerLines(), (std::vector<std::string>{"自动玩: 开启", "自动玩: 关闭"}));
}

TEST_F(AutoPlayerTest, StartAndStopMessagesAndTheLevelCompleteReset) {
  Start(kFacing);
  AddPlayer(false);
  rt.RunFrames(2);
  player->StartAutoPlay();
  player->StartAutoPlay();  // already on: nothing
  EXPECT_EQ(CountOf("========== 开始智能自动玩 =========="), 1u);
  rt.RunFrames(10);
  EXPECT_FALSE(player->optimalOrder.empty() && !player->needRecalculate);
  player->OnLevelComplete();
  EXPECT_TRUE(player->optimalOrder.empty());
  EXPECT_TRUE(player->needRecalculate);
  EXPECT_EQ(CountOf("✓ 关卡完成！准备下一关..."), 1u);
  player->StopAutoPlay();
  EXPECT_EQ(CountOf("停止自动玩"), 1u);
  EXPECT_EQ(player->autoPlayRoutine, 0u);
  player->OnLevelComplete();  // off: nothing
  EXPECT_EQ(CountOf("✓ 关卡完成！准备下一关..."), 1u);
}

TEST_F(AutoPlayerTest, AStepThatCannotSampleThePathIsRefused) {
  Start(kFreeLine);
  AddPlayer(false);
  for (float step : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    player->pathCheckStep = step;
    player->ToggleAutoPlay();
    EXPECT_FALSE(player->isPlaying);
    EXPECT_FALSE(player->enableAutoPlay);
    EXPECT_EQ(player->autoPlayRoutine, 0u);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[SmartAutoPlayer] pathCheckStep 0 cannot be used (it must be from 0.001 to 1000); automatic play stays off"));
  EXPECT_EQ(CountOf("自动玩: 关闭"), 3u);
}

}  // namespace
