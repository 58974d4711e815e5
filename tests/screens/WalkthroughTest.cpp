// A player with a mouse only: home, play, clear level 1 by clicking lines, next level, settings,
// home, theme, dark, close, play again. Every step is a click through the event system or on the
// board through the camera, as in the window.
#include "ArrowCore/BoardTheme.h"
#include "ArrowCore/LineController.h"
#include "Engine/render/SpriteRenderer.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

class WalkthroughTest : public ScreensFixture {};

TEST_F(WalkthroughTest, HomePlayWinNextSettingsThemeAndBack) {
  Open(UIID::PanelHome, UIID::UINone);
  Click(UIID::PanelHome, "Content/BtnStart", 40);
  ASSERT_TRUE(IsOpen(UIID::PanelGame));
  ASSERT_FALSE(IsOpen(UIID::PanelHome));
  ASSERT_TRUE(WaitFor([&] { return Game()->State() == ArrowCore::PlayState::Playing; }));

  ClearBoardWithTheMouse();
  ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelVictory); }));
  ASSERT_TRUE(WaitFor([&] { return Shown(UIID::PanelVictory, "Panel/BtnNext"); }));
  Frames(30);  // its pop-up
  EXPECT_EQ(Game()->heart, Game()->heartsPerLevel) << "no line was bumped";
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
