// The way from one level to the next as a player walks it with the mouse and keyboard: the level
// skip of the settings screen from home and from the game, the saved level after a win, the end
// of the shipped levels and a level that cannot be loaded.
#include <atomic>
#include <memory>

#include "ArrowCore/ArrowGeneratorPack.h"
#include "ArrowCore/LineController.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/Slider.h"
#include "Game/ui/PanelGame.h"
#include "Game/ui/PanelNotice.h"
#include "Game/ui/PanelSettings.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

class LevelFlowTest : public ScreensFixture {
protected:
  bool Playing() { return Game()->State() == ArrowCore::PlayState::Playing; }

  // The game screen as the main scene opens it, with its level built.
  void StartOnGameScreen() {
    Open(UIID::PanelGame, UIID::PanelHome);
    ASSERT_TRUE(WaitFor([&] { return Playing(); }));
  }
  // From the game screen: gear, then back home, as the player leaves a level.
  void GoHomeFromGame() {
    Click(UIID::PanelGame, "TopBar/BtnSettings");
    ASSERT_TRUE(IsOpen(UIID::PanelSettings));
    Click(UIID::PanelSettings, "Panel/GameButtons/BtnBack", 40);
    ASSERT_TRUE(IsOpen(UIID::PanelHome));
    ASSERT_FALSE(IsOpen(UIID::PanelGame));
  }
  // Opens the settings from `screen`'s gear, clicks the level field, types `level` and presses Go.
  void SkipTo(UIID screen, const std::string& level) {
    Click(screen, screen == UIID::PanelHome ? "Bottom/BtnSettings" : "TopBar/BtnSettings");
    ASSERT_TRUE(IsOpen(UIID::PanelSettings));
    Click(UIID::PanelSettings, "Panel/SkipRow/Input", 2);
    input.Text(runtime->frameCount() + 1, level);
    Frames(3);
    ASSERT_EQ(View<PanelSettings>(UIID::PanelSettings)->_InputField->text(), level);
    Click(UIID::PanelSettings, "Panel/SkipRow/BtnGo", 40);
  }
};

// From home, the skip opens the game screen on that level and home closes: the level is never
// built behind the home screen, and its build sets up the new screen's zoom slider, not the one
// of the game screen closed before (freed memory; run under the sanitizer build too).
TEST_F(LevelFlowTest, SkipFromHomeOpensTheGameScreenOnThatLevel) {
  StartOnGameScreen();
  GoHomeFromGame();
  SkipTo(UIID::PanelHome, "5");
  EXPECT_FALSE(IsOpen(UIID::PanelSettings));
  ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelGame) && !IsOpen(UIID::PanelHome); }));
  ASSERT_TRUE(WaitFor([&] { return Playing(); }));
  EXPECT_EQ(Game()->CurrentLevel(), 5);
  EXPECT_FALSE(Game()->GetAllLines().empty());
  EXPECT_EQ(TextOf(UIID::PanelGame, "TopBar/LevelText"), "Level 5");
  EXPECT_EQ(User()->GetLevel(), 1) << "a jump is a visit, not progress";
  EXPECT_EQ(Game::Mgr::LevelMgr::Instance()->GetLevelData(1), nullptr) << "the level left for home is released";

  // The zoom slider on the new game screen drives the camera.
  auto* camera = Game()->cameraController;
  ASSERT_NE(camera, nullptr);
  auto* screen = View<PanelGame>(UIID::PanelGame);
  ASSERT_NE(screen->slider, nullptr);
  float before = camera->OrthographicSize();
  screen->slider->model().SetValue(1);
  EXPECT_LT(camera->OrthographicSize(), before);
}

// Each jump on the game screen leaves a level for good: its record leaves the level store, as a
// won level's does, while the level jumped to is kept for its restarts.
TEST_F(LevelFlowTest, SkipOnTheGameScreenReleasesTheLevelItLeaves) {
  StartOnGameScreen();
  auto* store = Game::Mgr::LevelMgr::Instance();
  int left = 1;
  for (const char* typed : {"12", "7", "30"}) {
    SCOPED_TRACE(typed);
    const int level = std::stoi(typed);
    ASSERT_NE(store->GetLevelData(left), nullptr);
    SkipTo(UIID::PanelGame, typed);
    ASSERT_TRUE(WaitFor([&] { return Playing() && Game()->CurrentLevel() == level; }));
    EXPECT_EQ(store->GetLevelData(left), nullptr);
    EXPECT_NE(store->GetLevelData(level), nullptr);
    left = level;
  }
  EXPECT_EQ(User()->GetLevel(), 1);
}

// A win of level N saves max(saved, N + 1) and Next opens N + 1, whichever level was played; the
// jump itself never moves the saved level.
struct ProgressCase {
  const char* name;
  int saved;
  const char* jumpTo;  // empty: the saved level is played
  int savedAfterWin;
  int next;
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class ProgressTest : public LevelFlowTest, public ::testing::WithParamInterface<ProgressCase> {
protected:
  void SeedRecords() override { SeedSavedLevel(GetParam().saved); }
};

TEST_P(ProgressTest, AWinSavesTheLevelAfterTheOneWonAndNextOpensIt) {
  const ProgressCase& c = GetParam();
  StartOnGameScreen();
  ASSERT_EQ(Game()->CurrentLevel(), c.saved);
  int played = c.saved;
  if (*c.jumpTo) {
    played = std::stoi(c.jumpTo);
    SkipTo(UIID::PanelGame, c.jumpTo);
    ASSERT_TRUE(WaitFor([&] { return Playing() && Game()->CurrentLevel() == played; }));
    EXPECT_EQ(User()->GetLevel(), c.saved) << "a jump is a visit, not progress";
  }
  ClearBoardWithTheMouse();
  ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelVictory); }));
  ASSERT_TRUE(WaitFor([&] { return Shown(UIID::PanelVictory, "Panel/BtnNext"); }));  // after the picture
  Frames(30);
  EXPECT_EQ(User()->GetLevel(), c.savedAfterWin);

  Click(UIID::PanelVictory, "Panel/BtnNext", 40);
  ASSERT_TRUE(WaitFor([&] { return Playing(); }));
  EXPECT_EQ(Game()->CurrentLevel(), c.next);
  EXPECT_EQ(TextOf(UIID::PanelGame, "TopBar/LevelText"), "Level " + std::to_string(c.next));
  EXPECT_EQ(User()->GetLevel(), c.savedAfterWin) << "starting the next level saves nothing";
}

INSTANTIATE_TEST_SUITE_P(Wins, ProgressTest,
                         ::testing::Values(ProgressCase{"SavedLevel", 9, "", 10, 10},
                                           ProgressCase{"JumpBack", 9, "3", 9, 4},
                                           ProgressCase{"JumpAhead", 9, "15", 16, 16},
                                           ProgressCase{"JumpToTheLevelBeforeTheSavedOne", 9, "8", 9, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game screen on any saved level: past the shipped pack the level is built from its number
// and played; past the last level (1 000 000) a lasting notice says every level is
// cleared and leads home; a record below 1 plays level 1.
struct SavedLevelCase {
  const char* name;
  int saved;
  int plays;  // 0: every level is cleared
};
void PrintTo(const SavedLevelCase& c, std::ostream* os) { *os << c.name; }

class SavedLevelTest : public LevelFlowTest, public ::testing::WithParamInterface<SavedLevelCase> {
protected:
  void SeedRecords() override { SeedSavedLevel(GetParam().saved); }
};

TEST_P(SavedLevelTest, TheGameScreenAlwaysShowsALevelOrALastingNotice) {
  const SavedLevelCase& c = GetParam();
  Open(UIID::PanelGame, UIID::PanelHome);
  Seconds(10);  // long after any passing message would have gone
  if (c.plays) {
    EXPECT_TRUE(Playing());
    EXPECT_EQ(Game()->CurrentLevel(), c.plays);
    EXPECT_FALSE(Game()->GetAllLines().empty());
    EXPECT_EQ(TextOf(UIID::PanelGame, "TopBar/LevelText"), "Level " + std::to_string(c.plays));
    EXPECT_FALSE(IsOpen(UIID::PanelNotice));
    GoHomeFromGame();
    EXPECT_EQ(TextOf(UIID::PanelHome, "Content/LevelText"), "Level " + std::to_string(c.plays));
    return;
  }
  EXPECT_EQ(Game()->State(), ArrowCore::PlayState::AllCleared);
  ASSERT_TRUE(IsOpen(UIID::PanelNotice));
  EXPECT_EQ(TextOf(UIID::PanelNotice, "Panel/Title"), "All levels cleared!");
  EXPECT_EQ(TextOf(UIID::PanelNotice, "Panel/Message"), "You have cleared every level. Well done!");
  EXPECT_FALSE(Shown(UIID::PanelNotice, "Panel/BtnRetry")) << "there is nothing to retry";
  EXPECT_TRUE(Shown(UIID::PanelNotice, "Panel/BtnHome"));
  EXPECT_FALSE(IsOpen(UIID::PanelToast));

  Click(UIID::PanelNotice, "Panel/BtnHome", 40);
  EXPECT_FALSE(IsOpen(UIID::PanelNotice));
  EXPECT_FALSE(IsOpen(UIID::PanelGame));
  ASSERT_TRUE(IsOpen(UIID::PanelHome));
  EXPECT_EQ(User()->GetLevel(), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Records, SavedLevelTest,
                         ::testing::Values(SavedLevelCase{"PastThePack", 1001, 1001},
                                           SavedLevelCase{"PastTheLastLevel", 1000001, 0},
                                           SavedLevelCase{"Huge", 2147483647, 0},
                                           SavedLevelCase{"Zero", 0, 1},
                                           SavedLevelCase{"Negative", -5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged install: the file of the saved level 5 (Levels1/Level7.json) is missing. The game
// screen shows a lasting notice with Retry and Home; a retry that fails shows it again, and once
// the file is back a retry plays the level.
class DamagedInstallTest : public LevelFlowTest {
protected:
  void SeedRecords() override { SeedSavedLevel(5); }
  // A copy of the shipped assets (levels 1 to 200 only) without that one file.
  std::filesystem::path AssetRoot() override {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(Shipped())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("Levels") && name != "Levels1") continue;
      fs::copy(entry.path(), assets.path() / name, fs::copy_options::recursive);
    }
    fs::remove(assets.path() / "Levels1" / "Level7.json");
    return assets.path();
  }
  static std::filesystem::path Shipped() { return Engine::ResolveAssetRoot(""); }
  void PutTheFileBack() {
    std::filesystem::copy_file(Shipped() / "Levels1" / "Level7.json", assets.path() / "Levels1" / "Level7.json");
  }
  StoreTest::TempDir assets;
};

TEST_F(DamagedInstallTest, ALevelThatCannotBeLoadedOffersRetryAndHome) {
  Open(UIID::PanelGame, UIID::PanelHome);
  Seconds(5);
  EXPECT_EQ(Game()->State(), ArrowCore::PlayState::Unavailable);
  ASSERT_TRUE(IsOpen(UIID::PanelNotice));
  EXPECT_EQ(TextOf(UIID::PanelNotice, "Panel/Title"), "Level 5 cannot be loaded");
  EXPECT_TRUE(Shown(UIID::PanelNotice, "Panel/BtnRetry"));
  EXPECT_TRUE(Shown(UIID::PanelNotice, "Panel/BtnHome"));

  Click(UIID::PanelNotice, "Panel/BtnRetry", 60);
  ASSERT_TRUE(IsOpen(UIID::PanelNotice)) << "the file is still missing";
  EXPECT_EQ(Game()->State(), ArrowCore::PlayState::Unavailable);

  PutTheFileBack();
  Click(UIID::PanelNotice, "Panel/BtnRetry", 60);
  ASSERT_TRUE(WaitFor([&] { return Playing(); }));
  EXPECT_FALSE(IsOpen(UIID::PanelNotice));
  EXPECT_EQ(Game()->CurrentLevel(), 5);
  EXPECT_FALSE(Game()->GetAllLines().empty());
}

TEST_F(DamagedInstallTest, HomeLeavesTheLevelThatCannotBeLoaded) {
  Open(UIID::PanelGame, UIID::PanelHome);
  ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelNotice); }));
  Frames(30);
  Click(UIID::PanelNotice, "Panel/BtnHome", 40);
  EXPECT_FALSE(IsOpen(UIID::PanelNotice));
  EXPECT_FALSE(IsOpen(UIID::PanelGame));
  EXPECT_TRUE(IsOpen(UIID::PanelHome));
  EXPECT_EQ(User()->GetLevel(), 5);
}

// Level play outlives the game screen: a level started after the screen has gone (here straight
// through level play, as the automatic player or a result screen's action would) must not set up
// the zoom slider of the destroyed screen.
TEST_F(LevelFlowTest, ABuildAfterTheGameScreenWentLeavesItsSliderAlone) {
  StartOnGameScreen();
  GoHomeFromGame();
  Game()->NextLevel(2);
  ASSERT_TRUE(WaitFor([&] { return Playing(); }));
  EXPECT_EQ(Game()->cameraController->zoomSlider, nullptr);
  EXPECT_EQ(Game()->levelText, nullptr);
}

}  // namespace
}  // namespace ScreensTest

namespace ScreensTest {
namespace {

// A level lost after a jump is reported as the level played, not the saved one.
class LostAfterAJumpTest : public LevelFlowTest {
protected:
  void SeedRecords() override { SeedSavedLevel(9); }
};

TEST_F(LostAfterAJumpTest, TheDefeatIsTrackedForTheLevelPlayed) {
  StartOnGameScreen();
  SkipTo(UIID::PanelGame, "15");
  ASSERT_TRUE(WaitFor([&] { return Playing() && Game()->CurrentLevel() == 15; }));
  LoseByClickingBlockedLines();
  EXPECT_EQ(HostCalls("track lose_15"), 1u);
  EXPECT_EQ(HostCalls("track lose_9"), 0u);
  EXPECT_EQ(User()->GetLevel(), 9);
}

}  // namespace
}  // namespace ScreensTest

namespace ScreensTest {
namespace {

// Past the pack a level is built from its number; when it cannot be built, the game screen shows
// the same lasting notice as for a file that cannot be loaded, and Retry builds it again.
class BuildRefusedTest : public LevelFlowTest {
protected:
  void SeedRecords() override { SeedSavedLevel(1001); }
};

TEST_F(BuildRefusedTest, ALevelThatCannotBeBuiltOffersRetryAndHome) {
  auto refuse = std::make_shared<std::atomic<bool>>(true);
  Game::Mgr::LevelMgr::Instance()->levelMaker = [refuse](int level, std::string& error) -> std::optional<std::string> {
    if (*refuse) {
      error = "the generator gave up";
      return std::nullopt;
    }
    auto made = ArrowCore::LevelPack::MakeProvenLevel(level);
    return ArrowCore::LevelPack::FileText(*made.board.level);
  };
  Open(UIID::PanelGame, UIID::PanelHome);
  Seconds(5);
  EXPECT_EQ(Game()->State(), ArrowCore::PlayState::Unavailable);
  ASSERT_TRUE(IsOpen(UIID::PanelNotice));
  EXPECT_EQ(TextOf(UIID::PanelNotice, "Panel/Title"), "Level 1001 cannot be loaded");
  EXPECT_TRUE(Shown(UIID::PanelNotice, "Panel/BtnRetry"));
  EXPECT_TRUE(Shown(UIID::PanelNotice, "Panel/BtnHome"));
  EXPECT_TRUE(Game()->GetAllLines().empty());

  *refuse = false;
  Click(UIID::PanelNotice, "Panel/BtnRetry", 60);
  ASSERT_TRUE(WaitFor([&] { return Playing(); }));
  EXPECT_FALSE(IsOpen(UIID::PanelNotice));
  EXPECT_EQ(Game()->CurrentLevel(), 1001);
  EXPECT_EQ(TextOf(UIID::PanelGame, "TopBar/LevelText"), "Level 1001");
  EXPECT_FALSE(Game()->GetAllLines().empty());
}

}  // namespace
}  // namespace ScreensTest

namespace ScreensTest {
namespace {

// Out of hearts, the player takes Retry: the same level starts again at once with every heart,
// with no video and nothing saved, and can be played on.
class RetryTest : public LevelFlowTest {
protected:
  void SeedRecords() override { SeedSavedLevel(15); }  // enough blocked lines to run out of hearts

  // After a Retry: the same level of `lines` lines in play again with full hearts, no video, the
  // retry tracked once, the saved level where it was.
  void ExpectTheLevelStartedAgain(size_t lines) {
    ASSERT_TRUE(WaitFor([&] { return Playing(); }));
    EXPECT_EQ(Game()->CurrentLevel(), 15);
    EXPECT_EQ(Game()->heart, Game()->heartsPerLevel);
    EXPECT_EQ(Game()->GetAllLines().size(), lines);
    EXPECT_EQ(HostCalls("track retry_15"), 1u);
    EXPECT_EQ(HostCalls("video"), 0u);
    EXPECT_EQ(User()->GetLevel(), 15);
  }
};

TEST_F(RetryTest, RetryAfterADefeatStartsTheLevelAgainWithFullHearts) {
  StartOnGameScreen();
  const size_t lines = Game()->GetAllLines().size();
  LoseByClickingBlockedLines();
  ASSERT_TRUE(Shown(UIID::PanelDefeat, "Panel/BtnRetry"));
  EXPECT_EQ(TextOf(UIID::PanelDefeat, "Panel/BtnRetry/Label"), "Retry");

  Click(UIID::PanelDefeat, "Panel/BtnRetry", 40);
  EXPECT_FALSE(IsOpen(UIID::PanelDefeat));
  ExpectTheLevelStartedAgain(lines);
  if (HasFatalFailure()) return;

  // A free line leaves as on a fresh start.
  ASSERT_TRUE(WaitFor([&] { return Idle(); }));
  size_t free = 0;
  std::vector<ArrowCore::PlanLine> plan = Plan(&free);
  ASSERT_LT(free, plan.size());
  ClickLine(free);
  EXPECT_TRUE(WaitFor([&] { return Game()->GetAllLines().size() < lines; }));
  EXPECT_EQ(Game()->heart, Game()->heartsPerLevel);
}

// The same Retry from the keyboard: R or Enter on the defeat screen, as the button.
TEST_F(RetryTest, RetryByKeyStartsTheLevelAgainAsTheButtonDoes) {
  for (Engine::KeyCode key : {Engine::KeyCode::R, Engine::KeyCode::Return}) {
    SCOPED_TRACE(static_cast<int>(key));
    host.clear();
    StartOnGameScreen();
    const size_t lines = Game()->GetAllLines().size();
    LoseByClickingBlockedLines();
    ASSERT_TRUE(IsOpen(UIID::PanelDefeat));
    const long long f = runtime->frameCount() + 1;
    input.KeyDown(f, key);
    input.KeyUp(f + 1, key);
    Frames(40);
    EXPECT_FALSE(IsOpen(UIID::PanelDefeat));
    ExpectTheLevelStartedAgain(lines);
    if (HasFatalFailure()) return;
    mgr->CloseViewById(UIID::PanelGame);
    Game()->ClearGame();
    Frames(40);
  }
}

}  // namespace
}  // namespace ScreensTest
