// The hint: which line it picks from the blocking relation, the two-second pulse on the board
// (which never moves the line), and the dashes that mark a collided line beside its red colour.
#include <gtest/gtest.h>

#include <cmath>

#include "ArrowCore/ArrowGeneratorBoard.h"
#include "ArrowCore/CollisionCue.h"
#include "ArrowCore/HintPicker.h"
#include "ArrowCore/LineHint.h"
#include "play/PlayFixture.h"

namespace {

using ArrowCore::CollisionCue;
using ArrowCore::GridPoint;
using ArrowCore::LineController;
using ArrowCore::LineHint;
using ArrowCore::PickHintLine;
using ArrowCore::PlanLine;
using Engine::Vector2;

PlanLine Line(std::vector<GridPoint> cells, bool active = true, bool clicked = false) {
  PlanLine line;
  for (GridPoint p : cells) line.points.push_back(ArrowCore::GridToWorld(p, 7, 7));
  line.active = active;
  line.clicked = clicked;
  return line;
}

TEST(HintPickTest, OnlyALineWithNoBlockerIsPicked) {
  // Shapes on a 7 x 7 board, head first; a line's way out is straight on from its head.
  const PlanLine aAtB = Line({{2, 1}, {2, 0}});           // points up, at B
  const PlanLine b = Line({{3, 3}, {2, 3}});              // points right, clear
  const PlanLine facingL = Line({{1, 2}, {0, 2}});        // points right, at facingR
  const PlanLine facingR = Line({{3, 2}, {4, 2}, {4, 3}});  // points left, at facingL
  const PlanLine freeDown = Line({{6, 1}, {6, 2}});       // points down, clear
  struct Case {
    const char* name;
    std::vector<PlanLine> lines;
    std::optional<size_t> pick;
  };
  std::vector<Case> cases = {
      {"empty board", {}, std::nullopt},
      {"the free line, not the one it blocks", {aAtB, b}, 1},
      {"same board listed the other way round", {b, aAtB}, 0},
      {"two lines blocking each other", {facingL, facingR}, std::nullopt},
      {"a cycle beside a free line", {facingL, facingR, freeDown}, 2},
      {"an inactive line is neither picked nor in the way", {aAtB, Line({{3, 3}, {2, 3}}, false)}, 0},
      {"every line inactive", {Line({{3, 3}, {2, 3}}, false)}, std::nullopt},
      {"a tapped line is not picked and not in the way", {aAtB, Line({{3, 3}, {2, 3}}, true, true)}, 0},
      {"a line of one point cannot leave", {Line({{3, 3}})}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PickHintLine(c.lines), c.pick) << c.name;
    // Whatever is picked really has no standing blocker in the relation the player plans with.
    if (auto pick = PickHintLine(c.lines)) {
      ArrowCore::BlockingGraph graph;
      graph.settings.showDebugLog = false;
      for (size_t blocker : graph.GetBlockingArrows(*pick, c.lines)) EXPECT_TRUE(c.lines[blocker].clicked) << c.name;
    }
  }
}

TEST(HintPickTest, AmongFreeLinesTheOneInTheWayOfMostIsPickedThenTheEarliest) {
  // Two free lines: the second stands in the way of a third line, so it is the better hint.
  const PlanLine freeAlone = Line({{0, 6}, {1, 6}});        // points left, off the board
  const PlanLine wall = Line({{5, 0}, {5, 1}, {5, 2}});     // points down, clear
  const PlanLine atWall = Line({{3, 1}, {2, 1}});           // points right, at the wall
  EXPECT_EQ(PickHintLine({freeAlone, wall, atWall}), 1u);
  // Two free lines that block nothing: the first listed, on every call.
  EXPECT_EQ(PickHintLine({freeAlone, wall}), 0u);
  EXPECT_EQ(PickHintLine({freeAlone, wall}), 0u);
  // A step the relation refuses gives no pick rather than a wrong one.
  EXPECT_EQ(PickHintLine({freeAlone}, 0.0f), std::nullopt);
}

// 4 x 4: A from (1,1) to (0,1) points right at B, a vertical line (3,2)-(3,0) pointing up.
const char* kBlocked = R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[5,4]},{"Indices":[11,7,3]}]})";
// 4 x 4: two lines facing each other in row 1.
const char* kFacing = R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[5,4]},{"Indices":[6,7]}]})";

class HintBoardTest : public PlayTest::PlayFixture {
protected:
  void StartStanding(const char* json) {
    Start(json);
    rt.RunFrames(10);  // built one line per frame
    ASSERT_EQ(scene.game->State(), ArrowCore::PlayState::Playing);
  }
  int Pulsing() const {
    int n = 0;
    for (auto* hint : rt.FindComponentsOfType<LineHint>()) n += hint->IsPlaying();
    return n;
  }
};

// The pulse lasts until the player taps the line, or a while longer than it takes to find it.
TEST_F(HintBoardTest, TheFreeLinePulsesUntilItIsTappedAndIsNeverTappedByTheHint) {
  StartStanding(kBlocked);
  LineController* freeLine = LineAt(3, 2, 4, 4);
  ASSERT_NE(freeLine, nullptr);
  const auto before = freeLine->points;
  ASSERT_TRUE(ArrowCore::ShowHint(*scene.game));
  auto* pulse = freeLine->GetComponent<LineHint>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_TRUE(pulse->IsPlaying());
  EXPECT_EQ(Pulsing(), 1);

  rt.RunFrames(5 * 60);  // five seconds without a tap
  EXPECT_TRUE(pulse->IsPlaying());
  EXPECT_FALSE(freeLine->isClicked);
  EXPECT_EQ(freeLine->points, before);
  rt.RunFrames(static_cast<int>((LineHint::MaxDuration - 5) * 60) + 1);
  EXPECT_FALSE(pulse->IsPlaying()) << "not for ever";
  EXPECT_FALSE(freeLine->isClicked);
  EXPECT_EQ(freeLine->points, before);
  EXPECT_EQ(scene.game->GetAllLines().size(), 2u);
  EXPECT_EQ(services.Count("Vibrate"), 0);

  // Asked again, then the player taps the line: the pulse ends with the tap.
  ASSERT_TRUE(ArrowCore::ShowHint(*scene.game));
  rt.RunFrames(60);
  EXPECT_TRUE(pulse->IsPlaying());
  Frames(2, "1 1 -1\n");
  EXPECT_TRUE(freeLine->isClicked);
  EXPECT_FALSE(pulse->IsPlaying());
}

TEST_F(HintBoardTest, AskingAgainRestartsThePulseOnTheSameLineOnly) {
  StartStanding(kBlocked);
  ASSERT_TRUE(ArrowCore::ShowHint(*scene.game));
  rt.RunFrames(90);
  ASSERT_TRUE(ArrowCore::ShowHint(*scene.game));
  EXPECT_EQ(Pulsing(), 1);
  EXPECT_FLOAT_EQ(LineAt(3, 2, 4, 4)->GetComponent<LineHint>()->Elapsed(), 0.0f);
}

TEST_F(HintBoardTest, OnAFullyBlockedBoardNothingPulses) {
  StartStanding(kFacing);
  EXPECT_FALSE(ArrowCore::ShowHint(*scene.game));
  EXPECT_EQ(Pulsing(), 0);
  EXPECT_EQ(ArrowCore::PickHintLine(scene.game->GetAllLines()), nullptr);
}

TEST_F(HintBoardTest, NoHintBeforeTheBoardStands) {
  Start(kBlocked);
  EXPECT_FALSE(ArrowCore::ShowHint(*scene.game));
  EXPECT_EQ(Pulsing(), 0);
}

TEST_F(HintBoardTest, ACollidedLineShowsDashesAsLongAsItIsRed) {
  StartStanding(kFacing);
  LineController* tapped = LineAt(1, 1, 4, 4);
  LineController* hit = LineAt(2, 1, 4, 4);
  ASSERT_TRUE(tapped && hit);
  auto* tappedCue = tapped->GetComponent<CollisionCue>();
  auto* hitCue = hit->GetComponent<CollisionCue>();
  ASSERT_TRUE(tappedCue && hitCue);
  EXPECT_FALSE(tappedCue->IsShowing());
  EXPECT_FALSE(hitCue->IsShowing());
  bool bothShown = false;
  Frames(1, "1 -1 -1");
  for (int i = 0; i < 30 && !bothShown; ++i) {
    rt.RunFrames(1);
    bothShown = tappedCue->IsShowing() && hitCue->IsShowing();
  }
  EXPECT_TRUE(bothShown) << "both lines of the collision are marked while they flash";
  rt.RunFrames(120);
  // Back in place, the line that cost the heart has its own colour again and its dashes go with
  // the red; so has the line it hit.
  EXPECT_EQ(scene.game->heart, 2);
  EXPECT_EQ(tapped->DrawnLineColor(), tapped->color);
  EXPECT_FALSE(tappedCue->IsShowing());
  EXPECT_FALSE(hitCue->IsShowing());
}

TEST(LineHintPulseTest, WidthAndAlphaSwellAndFade) {
  Engine::Runtime rt;
  auto* hint = rt.CreateObject("line")->AddComponent<LineHint>();
  EXPECT_FLOAT_EQ(hint->HaloWidth(0.2f), 0.2f * LineHint::MinWidthScale) << "not playing: no swell";
  hint->Play();
  EXPECT_FLOAT_EQ(hint->HaloWidth(0.2f), 0.2f * LineHint::MinWidthScale);
  EXPECT_FLOAT_EQ(hint->HaloAlpha(), LineHint::MinAlpha);
  rt.RunFrames(15);  // a quarter second: the top of the first swell
  EXPECT_NEAR(hint->HaloWidth(0.2f), 0.2f * LineHint::MaxWidthScale, 1e-3);
  EXPECT_NEAR(hint->HaloAlpha(), LineHint::MaxAlpha, 1e-3);
}

float Length(const std::vector<Vector2>& run) {
  float total = 0;
  for (size_t i = 0; i + 1 < run.size(); ++i) total += std::hypot(run[i + 1].x - run[i].x, run[i + 1].y - run[i].y);
  return total;
}

TEST(CollisionCueTest, DashesFollowTheLineRoundCorners) {
  const float period = CollisionCue::DashLength + CollisionCue::GapLength;
  // Straight, 2 periods long: two full dashes starting at the head.
  auto straight = CollisionCue::Dashes({{0, 0}, {2 * period, 0}}, 0);
  ASSERT_EQ(straight.size(), 2u);
  EXPECT_NEAR(straight[0].front().x, 0, 1e-4);
  EXPECT_NEAR(Length(straight[0]), CollisionCue::DashLength, 1e-4);
  EXPECT_NEAR(straight[1].front().x, period, 1e-4);
  // Moved on by one period less half a dash: the dash that began before the head shows its second
  // half at the head, and the next full dash starts half a dash later.
  auto moved = CollisionCue::Dashes({{0, 0}, {2 * period, 0}}, period - CollisionCue::DashLength / 2);
  ASSERT_GE(moved.size(), 2u);
  EXPECT_NEAR(moved[0].front().x, 0, 1e-4);
  EXPECT_NEAR(Length(moved[0]), CollisionCue::DashLength / 2, 1e-4);
  EXPECT_NEAR(moved[1].front().x, period - CollisionCue::DashLength / 2, 1e-4);
  EXPECT_NEAR(Length(moved[1]), CollisionCue::DashLength, 1e-4);
  // A dash running over a corner bends with it and keeps its length.
  const float leg = CollisionCue::DashLength / 2;
  auto corner = CollisionCue::Dashes({{0, 0}, {leg, 0}, {leg, 5}}, 0);
  ASSERT_FALSE(corner.empty());
  EXPECT_GE(corner[0].size(), 3u);
  EXPECT_NEAR(Length(corner[0]), CollisionCue::DashLength, 1e-4);
  // Under the head: the pattern starts only past `skip`, cutting the dash it falls in.
  auto skipped = CollisionCue::Dashes({{0, 0}, {2 * period, 0}}, 0, CollisionCue::DashLength / 3);
  ASSERT_EQ(skipped.size(), 2u);
  EXPECT_NEAR(skipped[0].front().x, CollisionCue::DashLength / 3, 1e-4);
  EXPECT_NEAR(Length(skipped[0]), CollisionCue::DashLength * 2 / 3, 1e-4);
  // Nothing to dash on a point or an empty line.
  EXPECT_TRUE(CollisionCue::Dashes({{1, 1}}, 0).empty());
  EXPECT_TRUE(CollisionCue::Dashes({}, 0).empty());
}

}  // namespace
