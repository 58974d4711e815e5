// A player with a mouse only: home, play, clear level 1 by clicking lines, next level, settings,
// home, theme, dark, close, play again. Every step is a click through the event system or on the
// board through the camera, as in the window.
#include "ArrowCore/BlockingGraph.h"
#include "ArrowCore/BoardTheme.h"
#include "ArrowCore/LineController.h"
#include "Engine/render/Camera.h"
#include "Engine/render/SpriteRenderer.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

class WalkthroughTest : public ScreensFixture {
protected:
  bool WaitFor(const std::function<bool()>& done, int frames = 900) {
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    return done();
  }
  bool Idle() {
    for (auto* line : Game()->GetAllLines())
      if (line->isClicked) return false;
    return true;
  }
  // Clicks, one at a time, a line nothing stands in front of, until the board is clear.
  void ClearBoardWithTheMouse() {
    ArrowCore::BlockingGraph graph;
    graph.settings.showDebugLog = false;
    for (int guard = 0; guard < 200 && !Game()->GetAllLines().empty(); ++guard) {
      ASSERT_TRUE(WaitFor([&] { return Idle(); }));
      if (Game()->GetAllLines().empty()) break;
      std::vector<ArrowCore::PlanLine> plan;
      for (auto* line : Game()->GetAllLines()) plan.push_back({line->sceneObject()->Id(), line->points, true, false});
      size_t pick = 0;
      while (pick < plan.size() && !graph.GetBlockingArrows(pick, plan).empty()) ++pick;
      ASSERT_LT(pick, plan.size()) << "some line must be free";
      const auto& p = plan[pick].points;
      Engine::Vector2 mid{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
      ClickAt(Engine::Camera::Main(*runtime)->WorldToScreen(mid), 2);
    }
    EXPECT_TRUE(Game()->GetAllLines().empty());
  }
};

TEST_F(WalkthroughTest, HomePlayWinNextSettingsThemeAndBack) {
  Open(UIID::PanelHome, UIID::UINone);
  Click(UIID::PanelHome, "Content/BtnStart", 40);
  ASSERT_TRUE(IsOpen(UIID::PanelGame));
  ASSERT_FALSE(IsOpen(UIID::PanelHome));
  ASSERT_TRUE(WaitFor([&] { return Game()->State() == ArrowCore::PlayState::Playing; }));

  ClearBoardWithTheMouse();
  ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelVictory); }));
  Frames(30);
  EXPECT_EQ(Game()->heart, Constants::heartNum) << "no line was bumped";
  EXPECT_EQ(User()->GetLevel(), 2);

  Click(UIID::PanelVictory, "Panel/BtnNext", 40);
  EXPECT_FALSE(IsOpen(UIID::PanelVictory));
  ASSERT_TRUE(WaitFor([&] { return Game()->State() == ArrowCore::PlayState::Playing; }));
  EXPECT_EQ(Game()->CurrentLevel(), 2);
  EXPECT_EQ(TextOf(UIID::PanelGame, "TopBar/LevelText"), "Level 2");

  Click(UIID::PanelGame, "TopBar/BtnSettings");
  ASSERT_TRUE(IsOpen(UIID::PanelSettings));
  Click(UIID::PanelSettings, "Panel/GameButtons/BtnBack", 40);
  ASSERT_TRUE(IsOpen(UIID::PanelHome));
  EXPECT_EQ(TextOf(UIID::PanelHome, "Content/LevelText"), "Level 2");

  Click(UIID::PanelHome, "Bottom/BtnTheme");
  ASSERT_TRUE(IsOpen(UIID::PanelTheme));
  Click(UIID::PanelTheme, "Panel/Dark");
  Click(UIID::PanelTheme, "Panel/BtnClose");
  EXPECT_FALSE(IsOpen(UIID::PanelTheme));
  EXPECT_EQ(User()->GetTheme(), 2);

  Click(UIID::PanelHome, "Content/BtnStart", 40);
  ASSERT_TRUE(IsOpen(UIID::PanelGame));
  EXPECT_FALSE(IsOpen(UIID::PanelHome));
  ASSERT_TRUE(WaitFor([&] { return Game()->State() == ArrowCore::PlayState::Playing; }));
  EXPECT_EQ(Game()->CurrentLevel(), 2);
  EXPECT_EQ(Game()->GetAllLines().front()->DrawnLineColor(), ArrowCore::BoardTheme::LineColor(2));
  EXPECT_EQ(Game()->bgImage->color, ArrowCore::BoardTheme::BackgroundTint(2));
}

}  // namespace
}  // namespace ScreensTest
