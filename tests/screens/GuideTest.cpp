// The tutorial hand, as a new player meets it on the shipped levels 1 and 2: where it points, that
// a click there clears a line without a heart lost (on level 2 in upright and sideways windows
// too), and that there is exactly one hand on level 1 only, however the level was reached, until
// the player has tapped a line with it up.
#include "ArrowCore/LineController.h"
#include "Engine/render/Camera.h"
#include "Game/ui/PanelSettings.h"
#include "Engine/ui/InputField.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

class GuideTest : public ScreensFixture {
protected:
  bool WaitFor(const std::function<bool()>& done, int frames = 900) {
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    return done();
  }
  void WaitForBoard() {
    ASSERT_TRUE(WaitFor([&] { return Game()->State() == ArrowCore::PlayState::Playing; }));
    Frames(2);
  }
  bool Idle() {
    for (auto* line : Game()->GetAllLines())
      if (line->isClicked) return false;
    return true;
  }
  // The hands on screen: one picture serves both levels' tips.
  int HandsShown() const { return Shown(UIID::PanelGame, "Finger"); }
  // The screen point the finger's tip is on (the picture's pivot).
  Engine::Vector2 FingerTip() const {
    auto* finger = Find(UIID::PanelGame, "Finger")->GetComponent<Engine::RectTransform>();
    Engine::Rect r = finger->ScreenRect();
    return {r.x + r.width * finger->pivot.x, r.y + r.height * (1 - finger->pivot.y)};
  }
  Engine::Rect FingerRect() const { return Find(UIID::PanelGame, "Finger")->GetComponent<Engine::RectTransform>()->ScreenRect(); }
  Engine::Vector2 ToScreen(Engine::Vector2 world) const { return Engine::Camera::Main(*runtime)->WorldToScreen(world); }
  // The line whose segments are nearest a screen point.
  ArrowCore::LineController* LineAtScreen(Engine::Vector2 screen) {
    Engine::Vector2 world = Engine::Camera::Main(*runtime)->ScreenToWorld(screen);
    ArrowCore::LineController* best = nullptr;
    for (auto* line : Game()->GetAllLines())
      if (!best || line->CheckDistanceToLine(world) < best->CheckDistanceToLine(world)) best = line;
    return best;
  }
  void SetGuide(int level, int step) {
    User()->AddLevel(level - User()->GetLevel());
    User()->addGuideStep(step - User()->GetGuideStep());
  }
  // The hand leaves the line it points at in full view: its head and every point of it.
  void ExpectBesideNotOver(const ArrowCore::LineController& pointed) {
    const Engine::Rect hand = FingerRect();
    EXPECT_FALSE(hand.Contains(ToScreen(pointed.points.front()))) << "the hand hides the arrow head";
    size_t covered = 0;
    for (const Engine::Vector2& p : pointed.points) covered += hand.Contains(ToScreen(p));
    EXPECT_EQ(covered, 0u) << covered << " of " << pointed.points.size() << " points under the hand";
  }
  // A click on the fingertip sends out the line under it, and only that one, with no heart lost.
  void ExpectClickClears(ArrowCore::LineController* pointed) {
    const size_t before = Game()->GetAllLines().size();
    ClickAt(FingerTip(), 2);
    ASSERT_TRUE(WaitFor([&] { return Idle(); }));
    Frames(30);
    EXPECT_EQ(Game()->heart, Game()->heartsPerLevel) << "the line the hand points at was blocked";
    EXPECT_EQ(Game()->GetAllLines().size(), before - 1);
    EXPECT_EQ(std::count(Game()->GetAllLines().begin(), Game()->GetAllLines().end(), pointed), 0) << "another line left";
  }
  void ClickSettings(const std::string& button, int framesAfter = 40) {
    Click(UIID::PanelGame, "TopBar/BtnSettings");
    ASSERT_TRUE(IsOpen(UIID::PanelSettings));
    Click(UIID::PanelSettings, button, framesAfter);
  }
};

TEST_F(GuideTest, AClickWhereTheHandPointsClearsThatLineWithNoHeartLost) {
  Open(UIID::PanelGame, UIID::PanelHome);
  WaitForBoard();
  ASSERT_TRUE(Shown(UIID::PanelGame, "Guide1"));
  ASSERT_TRUE(Shown(UIID::PanelGame, "Finger"));
  ArrowCore::LineController* pointed = LineAtScreen(FingerTip());
  ASSERT_NE(pointed, nullptr);
  // The hand is beside the line, not over it: the whole line stays in sight.
  ExpectBesideNotOver(*pointed);
  ExpectClickClears(pointed);
  EXPECT_EQ(HandsShown(), 0);
  EXPECT_FALSE(Shown(UIID::PanelGame, "Guide1"));
  EXPECT_EQ(User()->GetGuideStep(), 2) << "the first step is done once the player has tapped";

  // Done: level 1 again shows no hand.
  ClickSettings("Panel/GameButtons/BtnRestart");
  WaitForBoard();
  EXPECT_EQ(HandsShown(), 0);
}

// Level 1 reached again before the player tapped anything: the hand is back each time, alone.
// A jumped-to level is not level 1 even though the saved level still is.
TEST_F(GuideTest, OneHandOnLevelOneHoweverItWasReached) {
  Open(UIID::PanelGame, UIID::PanelHome);
  WaitForBoard();
  struct Way {
    const char* name;
    std::function<void()> go;
    int level;
  };
  const std::vector<Way> ways = {
      {"restart", [&] { ClickSettings("Panel/GameButtons/BtnRestart"); }, 1},
      {"home, then start",
       [&] {
         ClickSettings("Panel/GameButtons/BtnBack");
         ASSERT_TRUE(IsOpen(UIID::PanelHome));
         Click(UIID::PanelHome, "Content/BtnStart", 40);
       },
       1},
      {"skip to level 1000",
       [&] {
         Click(UIID::PanelGame, "TopBar/BtnSettings");
         auto* settings = View<PanelSettings>(UIID::PanelSettings);
         ASSERT_NE(settings, nullptr);
         settings->_InputField->SetText("1000");
         Click(UIID::PanelSettings, "Panel/SkipRow/BtnGo", 40);
       },
       1000},
      {"skip back to level 1",
       [&] {
         Click(UIID::PanelGame, "TopBar/BtnSettings");
         auto* settings = View<PanelSettings>(UIID::PanelSettings);
         ASSERT_NE(settings, nullptr);
         settings->_InputField->SetText("1");
         Click(UIID::PanelSettings, "Panel/SkipRow/BtnGo", 40);
       },
       1},
  };
  EXPECT_EQ(HandsShown(), 1);
  EXPECT_TRUE(Shown(UIID::PanelGame, "Finger"));
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.go();
    WaitForBoard();
    ASSERT_EQ(Game()->CurrentLevel(), way.level);
    EXPECT_EQ(Shown(UIID::PanelGame, "Finger"), way.level == 1);
    EXPECT_EQ(Shown(UIID::PanelGame, "Guide1"), way.level == 1);
    EXPECT_EQ(HandsShown(), way.level == 1 ? 1 : 0);
    EXPECT_EQ(User()->GetGuideStep(), 1);
  }
}

// The automatic player taps without the player: the hand goes with the line it pointed at, the
// tutorial step stays where it was, and the next level shows no second hand beside it.
TEST_F(GuideTest, TheAutomaticPlayerLeavesNoHandBehind) {
  Open(UIID::PanelGame, UIID::PanelHome);
  WaitForBoard();
  ASSERT_EQ(HandsShown(), 1);
  const long long frame = runtime->frameCount() + 1;
  input.KeyDown(frame, Engine::KeyCode::A);
  input.KeyUp(frame + 1, Engine::KeyCode::A);
  int most = 0;
  bool fingerOffLevelOne = false;
  ASSERT_TRUE(WaitFor(
      [&] {
        most = std::max(most, HandsShown());
        fingerOffLevelOne = fingerOffLevelOne || (Shown(UIID::PanelGame, "Finger") && Game()->CurrentLevel() != 1);
        return Game()->CurrentLevel() == 2 && Game()->State() == ArrowCore::PlayState::Playing;
      },
      3600));
  Frames(10);
  EXPECT_LE(most, 1);
  EXPECT_FALSE(fingerOffLevelOne);
  EXPECT_EQ(HandsShown(), 0);
  EXPECT_EQ(User()->GetGuideStep(), 1);
}

// A zoom hides the hand without doing the tutorial step, even while the automatic player has a
// line on its way.
TEST_F(GuideTest, AZoomWhileALineMovesIsNoTap) {
  Open(UIID::PanelGame, UIID::PanelHome);
  WaitForBoard();
  ASSERT_EQ(HandsShown(), 1);
  long long frame = runtime->frameCount() + 1;
  input.KeyDown(frame, Engine::KeyCode::A);
  input.KeyUp(frame + 1, Engine::KeyCode::A);
  auto moving = [&] {
    for (auto* line : Game()->GetAllLines())
      if (line->isClicked && line->MovementHistorySize() > 0) return true;
    return false;
  };
  ASSERT_TRUE(WaitFor([&] { return moving() && Shown(UIID::PanelGame, "Finger"); }, 600));
  frame = runtime->frameCount() + 1;
  input.MouseMove(frame, {static_cast<float>(Engine::Screen::width()) / 2, static_cast<float>(Engine::Screen::height()) / 2});
  input.Wheel(frame + 1, {0, 1});
  Frames(3);
  EXPECT_EQ(HandsShown(), 0) << "the zoom hides the hand";
  EXPECT_EQ(User()->GetGuideStep(), 1);
}

struct Window {
  int width, height;
};
void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

class GuideWindowTest : public GuideTest, public ::testing::WithParamInterface<Window> {
protected:
  Engine::PixelSize WindowSize() const override { return {GetParam().width, GetParam().height}; }
};

// Level 2's tip comes once, after the first one was done, with the hand beside a line the player
// can send out: a click where it points clears that line with no heart lost, and tip and hand go.
TEST_P(GuideWindowTest, LevelTwosHandPointsBesideALineThatCanLeave) {
  SetGuide(2, 2);
  Open(UIID::PanelGame, UIID::PanelHome);
  WaitForBoard();
  ASSERT_EQ(Game()->CurrentLevel(), 2);
  ASSERT_TRUE(Shown(UIID::PanelGame, "Guide2"));
  EXPECT_FALSE(Shown(UIID::PanelGame, "Guide1"));
  ASSERT_EQ(HandsShown(), 1) << "no hand beside a line";
  EXPECT_EQ(User()->GetGuideStep(), 3) << "the second tip shows once";
  ArrowCore::LineController* pointed = LineAtScreen(FingerTip());
  ASSERT_NE(pointed, nullptr);
  ExpectBesideNotOver(*pointed);
  // The hand stays inside the window.
  const Engine::Rect hand = FingerRect();
  EXPECT_GE(hand.x, 0);
  EXPECT_GE(hand.y, 0);
  EXPECT_LE(hand.x + hand.width, static_cast<float>(GetParam().width));
  EXPECT_LE(hand.y + hand.height, static_cast<float>(GetParam().height));

  ExpectClickClears(pointed);
  EXPECT_EQ(HandsShown(), 0);
  EXPECT_FALSE(Shown(UIID::PanelGame, "Guide2"));
}

INSTANTIATE_TEST_SUITE_P(Windows, GuideWindowTest, ::testing::Values(Window{750, 1334}, Window{540, 960}, Window{1280, 720}, Window{1920, 1080}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace ScreensTest
