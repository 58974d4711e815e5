// The home and game screens: captions, the start button's hand-over, the stamina labels, the heart
// row of each A/B group, the tutorial hints, and a game screen shown again after it closed.
#include "ArrowCore/HintPicker.h"
#include "ArrowCore/LineController.h"
#include "Engine/render/Camera.h"
#include "Engine/ui/Slider.h"
#include "Game/ui/PanelGame.h"
#include "Game/ui/PanelHome.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

using Core::Mgr::EventName;

class HomeTest : public ScreensFixture {};

TEST_F(HomeTest, ShowsTheLevelAndHandsOverToTheGameScreenOnlyOnceItIsSetUp) {
  User()->AddLevel(6);  // level 7
  Open(UIID::PanelHome, UIID::UINone);
  EXPECT_EQ(TextOf(UIID::PanelHome, "Content/LevelText"), "Level 7");
  EXPECT_EQ(TextOf(UIID::PanelHome, "Content/BtnStart/Label"), "Play");
  EXPECT_EQ(TextOf(UIID::PanelHome, "Energy/Count"), "5") << "the template's text until an energy change";
  EXPECT_FALSE(Shown(UIID::PanelHome, "Energy/Countdown"));

  // Pressed twice: one game screen, and home stays until the game screen has started the level.
  bool homeOpenWhenGameShown = false;
  Core::Mgr::EventHandler opened([&](const Core::Mgr::UEvent& e) {
    if (std::any_cast<UIID>(e.eventParams[0]) == UIID::PanelGame) homeOpenWhenGameShown = IsOpen(UIID::PanelHome);
  });
  Core::Mgr::EventMgr::Instance()->AddEventListener(EventName::OPENUI, opened);
  Click(UIID::PanelHome, "Content/BtnStart", 0);
  Click(UIID::PanelHome, "Content/BtnStart", 40);
  Core::Mgr::EventMgr::Instance()->RemoveEventListener(EventName::OPENUI, opened);
  EXPECT_TRUE(homeOpenWhenGameShown);
  EXPECT_FALSE(IsOpen(UIID::PanelHome));
  ASSERT_TRUE(IsOpen(UIID::PanelGame));
  EXPECT_EQ(View(UIID::PanelGame)->fromId, UIID::PanelHome);
  EXPECT_EQ(Game()->CurrentLevel(), 7);
  EXPECT_EQ(mgr->uiRoot->ChildCount(), 1u) << "one game screen, nothing else";
}

TEST_F(HomeTest, SettingsAndThemeOpenFromHome) {
  Open(UIID::PanelHome, UIID::UINone);
  Click(UIID::PanelHome, "Bottom/BtnSettings");
  ASSERT_TRUE(IsOpen(UIID::PanelSettings));
  EXPECT_EQ(View(UIID::PanelSettings)->fromId, UIID::PanelHome);
  View(UIID::PanelSettings)->CloseUI();
  Frames(20);
  Click(UIID::PanelHome, "Bottom/BtnTheme");
  ASSERT_TRUE(IsOpen(UIID::PanelTheme));
  EXPECT_EQ(View(UIID::PanelTheme)->fromId, UIID::PanelHome);
}

TEST_F(HomeTest, StaminaLabelsFollowTheirEvents) {
  Open(UIID::PanelHome, UIID::UINone);
  Energy()->SetEnergy(2);  // dispatches RefreshEnergy
  EXPECT_EQ(TextOf(UIID::PanelHome, "Energy/Count"), "2");

  struct Case {
    const char* what;
    Core::Mgr::EventParams params;
    bool shown;
  };
  const Case cases[] = {
      {"show with text", {true, std::string("04:59")}, true},
      {"hide", {false, std::string("04:59")}, false},
      {"show without text", {true}, false},
      {"no parameters", {}, false},
      {"first parameter not a bool", {std::string("true"), std::string("01:00")}, false},
      {"show with a literal", {true, "00:10"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Core::Mgr::EventMgr::Instance()->DispatchEvent(EventName::RefreshEnergyTime, c.params);
    EXPECT_EQ(Shown(UIID::PanelHome, "Energy/Countdown"), c.shown);
  }
  EXPECT_EQ(TextOf(UIID::PanelHome, "Energy/Countdown"), "00:10");
}

TEST_F(HomeTest, ALanguageChangeRefillsTheCaption) {
  User()->AddLevel(2);
  Open(UIID::PanelHome, UIID::UINone);
  UseLanguage("ja");
  Core::Mgr::EventMgr::Instance()->DispatchEvent(EventName::REFRESHLANGUAGE);
  EXPECT_EQ(TextOf(UIID::PanelHome, "Content/LevelText"), Core::Utils::LocalizationUtils::GetLevelCaption(3));
  EXPECT_NE(TextOf(UIID::PanelHome, "Content/LevelText"), "Level 3");
}

// ---------------------------------------------------------------- game screen

struct GroupCase {
  int abType;
  bool groupB;
};

class GameGroupTest : public ScreensFixture, public ::testing::WithParamInterface<GroupCase> {
protected:
  void SeedRecords() override {
    Game::Datas::UserRunData record;
    record.abType = GetParam().abType;
    store->SetString(Game::Datas::UserData::SaveKey, Game::Datas::WriteRecordJson(record));
  }
};

// Group B is abType 1 only; 0 and values from an old or damaged record are group A.
TEST_P(GameGroupTest, TheHeartRowOfTheGroupIsHandedToLevelPlay) {
  ASSERT_EQ(User()->GetAbType(), GetParam().abType);
  int ran = 0;
  Open(UIID::PanelGame, UIID::PanelHome, {Core::Base::UIAction([&] { ++ran; })});
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Shown(UIID::PanelGame, "TopBar/Hearts1"), !GetParam().groupB);
  EXPECT_EQ(Shown(UIID::PanelGame, "TopBar/Hearts2"), GetParam().groupB);
  ASSERT_EQ(Game()->hearts.size(), GetParam().groupB ? 5u : 3u);
  EXPECT_EQ(Game()->hearts[0].Get()->Parent()->GetName(), GetParam().groupB ? "Hearts2" : "Hearts1");
  EXPECT_EQ(Game()->CurrentLevel(), 1);
  EXPECT_EQ(TextOf(UIID::PanelGame, "TopBar/LevelText"), "Level 1");
}

INSTANTIATE_TEST_SUITE_P(Groups, GameGroupTest,
                         ::testing::Values(GroupCase{0, false}, GroupCase{1, true}, GroupCase{2, false}, GroupCase{-1, false}),
                         [](const auto& info) { return "abType" + std::to_string(info.param.abType + 1); });

class GameTest : public ScreensFixture {
protected:
  // Builds the level fully (one line per frame).
  void WaitForBoard() {
    for (int i = 0; i < 600 && (Game()->State() != ArrowCore::PlayState::Playing); ++i) Frames(1);
    ASSERT_EQ(Game()->State(), ArrowCore::PlayState::Playing);
    Frames(2);
  }
  void SetGuide(int level, int step) {
    User()->AddLevel(level - User()->GetLevel());
    User()->addGuideStep(step - User()->GetGuideStep());
  }
};

// Where the hand points and what a tap does: GuideTest. A zoom hides the hint without doing the
// tutorial step, so the next start of level 1 shows it again.
TEST_F(GameTest, TheFirstLevelsHintPointsBesideAFreeLineAndGoesOnAZoom) {
  PanelGame* game = Open<PanelGame>(UIID::PanelGame, UIID::PanelHome);
  WaitForBoard();
  EXPECT_TRUE(Shown(UIID::PanelGame, "Guide1"));
  ASSERT_TRUE(Shown(UIID::PanelGame, "Finger"));
  EXPECT_FALSE(Shown(UIID::PanelGame, "Guide2"));
  EXPECT_NE(game->fingerImage, nullptr);
  // The finger's point is beside the head of a line that can leave now, within a tap of it.
  auto* finger = Find(UIID::PanelGame, "Finger")->GetComponent<Engine::RectTransform>();
  Engine::Rect r = finger->ScreenRect();
  Engine::Vector2 tip{r.x + r.width * finger->pivot.x, r.y + r.height * (1 - finger->pivot.y)};
  Engine::Vector2 world = Engine::Camera::Main(*runtime)->ScreenToWorld(tip);
  std::vector<ArrowCore::LineController*> tapped;
  for (auto* line : Game()->GetAllLines())
    if (line->CheckDistanceToLine(world) < ArrowCore::LineController::TapRadius) tapped.push_back(line);
  ASSERT_EQ(tapped.size(), 1u) << "a click on the tip taps one line";
  const auto free = ArrowCore::RankFreeLines(Game()->GetAllLines());
  EXPECT_NE(std::find(free.begin(), free.end(), tapped[0]), free.end()) << "the line can leave";
  EXPECT_GT(Engine::Vector2::Distance(world, tapped[0]->points.front()), 0.1f) << "not on the head itself";

  Game()->cameraController->ApplyZoom(Game()->cameraController->OrthographicSize() * 0.9f);  // a wheel step
  EXPECT_FALSE(Shown(UIID::PanelGame, "Guide1"));
  EXPECT_FALSE(Shown(UIID::PanelGame, "Finger"));
  EXPECT_EQ(User()->GetGuideStep(), 1);

  Game()->RestartGame();
  WaitForBoard();
  EXPECT_TRUE(Shown(UIID::PanelGame, "Guide1"));
  EXPECT_TRUE(Shown(UIID::PanelGame, "Finger"));
}

TEST_F(GameTest, TheSecondLevelsHintNeedsTheFirstOneSeen) {
  struct Case {
    int step;
    bool shown;
    int stepAfter;
  };
  for (Case c : {Case{2, true, 3}, Case{1, false, 1}, Case{3, false, 3}}) {
    SCOPED_TRACE("guide step " + std::to_string(c.step));
    SetGuide(2, c.step);
    if (!IsOpen(UIID::PanelGame)) Open(UIID::PanelGame, UIID::PanelHome);
    else Game()->NextLevel(2);
    WaitForBoard();
    EXPECT_EQ(Shown(UIID::PanelGame, "Guide2"), c.shown);
    EXPECT_EQ(Shown(UIID::PanelGame, "Finger"), c.shown);
    EXPECT_FALSE(Shown(UIID::PanelGame, "Guide1"));
    EXPECT_EQ(User()->GetGuideStep(), c.stepAfter);
    Core::Mgr::EventMgr::Instance()->DispatchEvent(EventName::ShowGuide, {false});
    EXPECT_FALSE(Shown(UIID::PanelGame, "Guide2"));
  }
}

TEST_F(GameTest, TheSettingsButtonOpensSettingsFromTheGame) {
  Open(UIID::PanelGame, UIID::PanelHome);
  WaitForBoard();
  Click(UIID::PanelGame, "TopBar/BtnSettings");
  ASSERT_TRUE(IsOpen(UIID::PanelSettings));
  EXPECT_EQ(View(UIID::PanelSettings)->fromId, UIID::PanelGame);
}

// A game screen kept and shown again must start the level and run its action again, or the player
// would face an empty board with the home screen still open.
TEST_F(GameTest, AGameScreenShownAgainFromTheCacheStartsTheLevelAndRunsItsAction) {
  PanelGame* game = Open<PanelGame>(UIID::PanelGame, UIID::PanelHome);
  WaitForBoard();
  game->autoCache = true;
  Game()->ClearGame();
  game->CloseUI();
  Frames(5);
  ASSERT_EQ(Game()->GetAllLines().size(), 0u);
  int ran = 0;
  mgr->OpenView(UIID::PanelGame, UIID::PanelHome, UIParams{Core::Base::UIAction([&] { ++ran; })});
  EXPECT_EQ(View<PanelGame>(UIID::PanelGame), game);
  EXPECT_EQ(ran, 1);
  WaitForBoard();
  EXPECT_FALSE(Game()->GetAllLines().empty());
}

// Level play outlives the game screen: after the screen is gone a language change or a zoom must
// not reach its caption or slider, and the next game screen's slider zooms the board.
TEST_F(GameTest, LevelPlayLetsGoOfAGameScreenThatIsGone) {
  Open(UIID::PanelGame, UIID::PanelHome);
  WaitForBoard();
  Game()->ClearGame();
  mgr->CloseViewById(UIID::PanelGame);
  Frames(3);
  EXPECT_EQ(Game()->levelText, nullptr);
  EXPECT_EQ(board.cameraController->zoomSlider, nullptr);
  Core::Mgr::EventMgr::Instance()->DispatchEvent(EventName::REFRESHLANGUAGE);
  board.cameraController->SetZoomSliderValue(0.5f);

  Open(UIID::PanelGame, UIID::PanelHome);
  WaitForBoard();
  auto* slider = Find(UIID::PanelGame, "BottomBar/Slider")->GetComponent<Engine::Slider>();
  float before = Engine::Camera::Main(*runtime)->orthographicSize;
  slider->SetValue(1);
  EXPECT_LT(Engine::Camera::Main(*runtime)->orthographicSize, before) << "the new slider zooms in";
  EXPECT_EQ(TextOf(UIID::PanelGame, "TopBar/LevelText"), "Level 1");
}

}  // namespace
}  // namespace ScreensTest
