#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace PlayTest {
namespace {

using ArrowCore::PlayState;
using Engine::Color;

// 4 x 4: one line from (1,0) to (1,1), head at (1,0) pointing down, free to leave.
const char* kFreeLine = R"({"XSize":4,"YSize":4,"Arrows":[{"BendCount":0,"Indices":[1,5]}]})";
// 4 x 4: A from (1,1) to (0,1) points right at B, a vertical line (3,2)-(3,0) pointing up.
const char* kBlocked = R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[5,4]},{"Indices":[11,7,3]}]})";
// 5 x 5: three short lines pointing right at a wall in column 4 that points up.
const char* kThreeBlocked =
    R"({"XSize":5,"YSize":5,"Arrows":[{"Indices":[24,19,14,9,4]},{"Indices":[2,1]},{"Indices":[7,6]},{"Indices":[12,11]}]})";

TEST_F(PlayFixture, AFreeLineLeavesRevealsItsCellsAndWins) {
  Start(kFreeLine);
  auto result = Replay("10 -1 -1.5  # the middle of the line\n");
  EXPECT_EQ(result.Line(), "result: win hearts=3 lines=0");
  EXPECT_TRUE(scene.game->IsCellRevealed(1, 0));
  EXPECT_TRUE(scene.game->IsCellRevealed(1, 1));
  EXPECT_EQ(scene.game->RevealedCount(), 2);
  for (auto [x, y] : {std::pair{1, 0}, std::pair{1, 1}}) {
    Engine::SceneObject* cell = scene.game->GridCell(x, y);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->activeSelf());
    EXPECT_FLOAT_EQ(cell->localScale.x, 1.0f);  // the pop-in has settled
  }
  EXPECT_EQ(scene.game->GridCellCount(), 2);
  // The tap sound, the win event after 74 frames (the line left on frame 68, then 0.1 s), the
  // victory view; the saved level went up and the won level left the store.
  EXPECT_EQ(services.calls, (std::vector<std::string>{"PlayEffect 1", "TrackEvent win_1_1sec", "OpenVictory"}));
  EXPECT_EQ(SavedLevel(), 2);
  EXPECT_EQ(scene.game->CurrentLevel(), 2);
  EXPECT_EQ(levels->GetLevelData(1), nullptr);
}

TEST_F(PlayFixture, TheVictoryActionStartsTheNextLevel) {
  Start(kFreeLine);
  Put(kBlocked, 2);
  Replay("10 -1 -1.5\n");
  ASSERT_TRUE(services.next);
  services.next();
  rt.RunFrames(5);
  EXPECT_EQ(scene.game->State(), PlayState::Playing);
  EXPECT_EQ(Lines().size(), 2u);
  EXPECT_EQ(scene.game->RevealedCount(), 0);  // a fresh picture
}

TEST_F(PlayFixture, ABlockedLineCollidesTurnsBothRedReturnsAndCostsOneHeart) {
  Start(kBlocked);
  LineController* a = LineAt(1, 1, 4, 4);
  Frames(3);
  a = LineAt(1, 1, 4, 4);
  LineController* b = LineAt(3, 2, 4, 4);
  ASSERT_TRUE(a && b);
  const std::vector<Vector2> start = a->points;
  Frames(10, "7 -1.5 -1\n");  // tapped on frame 10 after the start
  // Four steps of 0.5 bring the head onto B: both are red, A is on its way back.
  EXPECT_TRUE(a->HasCollided());
  EXPECT_TRUE(a->IsReturning());
  EXPECT_EQ(a->DrawnLineColor(), Color::Red());
  EXPECT_EQ(a->DrawnHeadColor(), Color::Red());
  EXPECT_EQ(b->DrawnLineColor(), Color::Red());
  EXPECT_GE(a->MovementHistorySize(), 3u);
  EXPECT_EQ(a->ReturnStep(), 2);
  auto result = Replay("");
  EXPECT_EQ(result.Line(), "result: playing hearts=2 lines=2");
  EXPECT_EQ(a->points, start);  // exactly where it was
  EXPECT_FALSE(a->isClicked);
  EXPECT_EQ(a->DrawnLineColor(), Color::Red());  // red for one flash more after its return
  EXPECT_EQ(b->DrawnLineColor(), Color::Red());    // B's flash lasts 0.3 s
  rt.RunFrames(15);
  EXPECT_EQ(b->DrawnLineColor(), Color::Black());
  rt.RunFrames(10);
  EXPECT_EQ(a->DrawnLineColor(), Color::Black());  // then its own colour again
  EXPECT_FALSE(HeartFull(2));
  EXPECT_TRUE(HeartFull(1));
  EXPECT_EQ(services.Starting("PlayEffect"), (std::vector<std::string>{"PlayEffect 1", "PlayEffect Wrong"}));
  EXPECT_EQ(services.Count("Vibrate"), 1);

  // The same line colliding again costs nothing; once B has left, A leaves too.
  result = Replay("1 -1.5 -1\n");
  EXPECT_EQ(result.Line(), "result: playing hearts=2 lines=2");
  result = Replay("1 1 -1\n30 -1.5 -1\n");
  EXPECT_EQ(result.Line(), "result: win hearts=2 lines=0");
}

TEST_F(PlayFixture, TheReturnShowsEverySecondSnapshot) {
  // A long run-up: the head travels 9 units (18 snapshots) before it meets the wall.
  Start(R"({"XSize":13,"YSize":3,"Arrows":[{"Indices":[14,13]},{"Indices":[38,25,12]}]})");
  Frames(3);
  LineController* a = LineAt(1, 1, 13, 3);
  ASSERT_NE(a, nullptr);
  long long tapFrame = rt.frameCount() + 1;
  Frames(1, "1 -6 -0.5\n");
  rt.RunUntil([&] { return a->HasCollided(); }, 100);
  long long out = rt.frameCount() - tapFrame + 1;
  size_t snapshots = a->MovementHistorySize();
  rt.RunUntil([&] { return !a->isClicked; }, 200);
  long long back = rt.frameCount() - (tapFrame + out - 1);
  EXPECT_EQ(out, static_cast<long long>(snapshots));
  // 0.1 s of red (6 frames), then one frame for every second snapshot; the reset comes in the
  // frame after the last one shown: about half as many frames as the way out.
  EXPECT_EQ(snapshots, 21u);
  EXPECT_EQ(back, 6 + 11) << "out " << out;
}

TEST_F(PlayFixture, TheLastHeartLosesAndAReviveGivesThemBack) {
  Start(kThreeBlocked);
  auto result = Replay("10 -1 -2.5\n12 -1 -1.5\n14 -1 -0.5\n");
  EXPECT_EQ(result.Line(), "result: lose hearts=0 lines=4");
  EXPECT_EQ(services.Count("OpenDefeat"), 1);
  for (size_t slot = 0; slot < 3; ++slot) EXPECT_FALSE(HeartFull(slot)) << slot;
  // Taps stop counting while the defeat view is open.
  result = Replay("1 1.5 0\n");
  EXPECT_EQ(result.Line(), "result: lose hearts=0 lines=4");

  ASSERT_TRUE(services.revive);
  rt.RunFrames(20);  // the wall's last red flash ends
  services.revive();
  EXPECT_EQ(scene.game->heart, 3);
  EXPECT_EQ(scene.game->State(), PlayState::Playing);
  for (size_t slot = 0; slot < 3; ++slot) EXPECT_TRUE(HeartFull(slot)) << slot;
  for (auto* line : Lines()) EXPECT_EQ(line->DrawnLineColor(), Color::Black());
  // After a revive the same line may cost a heart again.
  result = Replay("1 -1 -2.5\n");
  EXPECT_EQ(result.Line(), "result: playing hearts=2 lines=4");
}

TEST_F(PlayFixture, HeartsGoFromTheLastSlotToTheFirst) {
  Start(kThreeBlocked);
  struct Step {
    const char* tap;
    int hearts;
    std::vector<bool> full;
  };
  const std::vector<Step> steps = {{"1 -1 -2.5\n", 2, {true, true, false}},
                                   {"1 -1 -2.5\n", 2, {true, true, false}},  // line A again: free
                                   {"1 -1 -1.5\n", 1, {true, false, false}},
                                   {"1 -1 -0.5\n", 0, {false, false, false}}};
  Frames(5);
  for (const Step& step : steps) {
    Replay(step.tap);
    EXPECT_EQ(scene.game->heart, step.hearts) << step.tap;
    for (size_t slot = 0; slot < 3; ++slot) EXPECT_EQ(HeartFull(slot), step.full[slot]) << step.tap << " slot " << slot;
  }
  EXPECT_EQ(services.Count("OpenDefeat"), 1);
}

TEST_F(PlayFixture, ALineSlidingOutIsNoObstacle) {
  Start(kBlocked);
  // B leaves upward first; A, tapped a frame later, runs through where B was.
  auto result = Replay("10 1 -1\n11 -1.5 -1\n");
  EXPECT_EQ(result.Line(), "result: win hearts=3 lines=0");
}

TEST_F(PlayFixture, TapsCountWithinHalfAUnit) {
  struct Case {
    float dx;
    bool taps;
  };
  for (const Case& c : {Case{0.49f, true}, Case{0.51f, false}, Case{-0.49f, true}}) {
    Engine::Runtime::Current();  // same runtime; restart the level for each case
    Start(kFreeLine);
    Frames(5);
    LineController* line = Lines().at(0);
    EXPECT_EQ(line->CheckDistanceToLine({-1 + 0.49f, -1.5f}) < LineController::TapRadius, true);
    EXPECT_EQ(line->CheckDistanceToLine({-1 + 0.5f, -1.5f}) < LineController::TapRadius, false);
    Frames(2, "1 " + std::to_string(-1 + c.dx) + " -1.5\n");
    EXPECT_EQ(line->isClicked, c.taps) << c.dx;
  }
}

TEST_F(PlayFixture, TheTenthTapPlaysTheThirdSound) {
  std::string arrows;
  for (int x = 0; x < 10; ++x) arrows += std::string(x ? "," : "") + "{\"Indices\":[" + std::to_string(x) + "," + std::to_string(x + 10) + "]}";
  Start(R"({"XSize":10,"YSize":2,"Arrows":[)" + arrows + "]}");
  std::string taps;
  for (int x = 0; x < 10; ++x) taps += std::to_string(20 + x) + " " + std::to_string(x - 5) + " -0.5\n";
  auto result = Replay(taps);
  EXPECT_EQ(result.Line(), "result: win hearts=3 lines=0");
  auto sounds = services.Starting("PlayEffect");
  ASSERT_EQ(sounds.size(), 10u);
  EXPECT_EQ(sounds[9], "PlayEffect 3");
  EXPECT_EQ(sounds[6], "PlayEffect 7");
  EXPECT_EQ(sounds[7], "PlayEffect 1");
}

TEST_F(PlayFixture, TheTailDecidesWhenALineHasLeftThePlayArea) {
  struct Case {
    Vector2 tail;
    bool gone;
  };
  const std::vector<Case> cases = {{{15, 0}, false}, {{15.01f, 0}, true}, {{-15, 0}, false}, {{-15.01f, 0}, true},
                                   {{0, 30}, false}, {{0, 30.01f}, true}, {{0, -30}, false}, {{0, -30.01f}, true}};
  for (const Case& c : cases) EXPECT_EQ(LineController::IsOutsidePlayArea(c.tail), c.gone) << c.tail.x << "," << c.tail.y;

  // Through a line's own frame step: a tapped line standing still with its tail at x = 15 stays,
  // at x = 15.01 it is reported gone.
  for (float x : {15.0f, 15.01f}) {
    Start(kFreeLine);
    Frames(5);
    LineController* line = Lines().at(0);
    line->isClicked = true;
    line->moveSpeed = 0;
    line->points = {{x + 1, 0}, {x, 0}};
    Frames(1);
    EXPECT_EQ(line->sceneObject()->activeSelf(), x < 15.005f) << x;
    EXPECT_EQ(Lines().size(), x < 15.005f ? 1u : 0u) << x;
  }
}

}  // namespace
}  // namespace PlayTest
