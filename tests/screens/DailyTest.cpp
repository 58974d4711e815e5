// The daily board as a player meets it: the chip on the home screen, the daily screen, the board
// of the day played with the mouse to a win, the streak over the following days, and a clock set
// back that shows an earlier board without touching a win already kept.
#include <algorithm>

#include "Engine/core/Clock.h"
#include "Core/Datas/DailyData.h"
#include "ArrowCore/DailyBoard.h"
#include "Engine/ui/InputField.h"
#include "Game/ui/PanelSettings.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

namespace DB = Game::Mgr::DailyBoard;

class DailyTest : public ScreensFixture {
protected:
  void SeedRecords() override { SeedSavedLevel(7); }
  void TearDown() override {
    Engine::WallClock::Unpin();
    ScreensFixture::TearDown();
  }
  // The player's clock shows this day (mid-morning).
  void ClockOn(int year, int month, int day) { Engine::WallClock::PinUtc(Engine::DateTime{year, month, day, 9, 30, 0}); }
  void PressKey(Engine::KeyCode key) {
    long long frame = runtime->frameCount() + 1;
    input.KeyDown(frame, key);
    input.KeyUp(frame + 1, key);
    Frames(40);
  }
  std::string Stored(const char* key) const { return store->GetString(key).value_or("<absent>"); }

  // From the home screen: opens the daily screen with its chip.
  void OpenDailyFromHome() {
    ASSERT_TRUE(IsOpen(UIID::PanelHome));
    Click(UIID::PanelHome, "Daily", 40);
    ASSERT_TRUE(IsOpen(UIID::PanelDaily));
  }
  // From the daily screen: plays its board to a win with the mouse and goes on to the daily
  // screen again from the victory screen.
  // Clears the daily board in play with the mouse and goes on from its victory screen.
  void ClearAndContinueToTheDailyScreen() {
    ClearBoardWithTheMouse();
    ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelVictory); }));
    Seconds(2);  // the finished picture, then the panel
    EXPECT_EQ(TextOf(UIID::PanelVictory, "Panel/Title"), "Daily board cleared!");
    EXPECT_EQ(TextOf(UIID::PanelVictory, "Panel/BtnNext/Label"), "Continue");
    Click(UIID::PanelVictory, "Panel/BtnNext", 60);
    ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelDaily); }));
    Frames(30);
  }

  void WinTheBoardShown(const std::string& day) {
    Click(UIID::PanelDaily, "Panel/BtnPlay", 10);
    ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelGame) && Game()->State() == ArrowCore::PlayState::Playing; }));
    EXPECT_FALSE(IsOpen(UIID::PanelHome));
    EXPECT_FALSE(IsOpen(UIID::PanelDaily));
    EXPECT_EQ(TextOf(UIID::PanelGame, "TopBar/LevelText"), "Daily " + day);
    ClearAndContinueToTheDailyScreen();
    EXPECT_TRUE(IsOpen(UIID::PanelHome));
    EXPECT_FALSE(IsOpen(UIID::PanelGame));
  }
};

TEST_F(DailyTest, DailyWinsMakeAStreakThatASkippedDayEndsAndAClockSetBackNeverChanges) {
  const int energyBefore = Energy()->GetEnergy();
  Open(UIID::PanelHome, UIID::UINone);
  ClockOn(2027, 1, 1);

  // Day 1: the board of 2027-01-01, the same board the level tool makes for that day.
  OpenDailyFromHome();
  EXPECT_EQ(TextOf(UIID::PanelDaily, "Panel/Date"), "2027-01-01");
  EXPECT_EQ(TextOf(UIID::PanelDaily, "Panel/Streak"), "No streak yet");
  EXPECT_EQ(TextOf(UIID::PanelDaily, "Panel/BtnPlay/Label"), "Play");
  Click(UIID::PanelDaily, "Panel/BtnPlay", 10);
  ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelGame) && Game()->State() == ArrowCore::PlayState::Playing; }));
  auto record = Game::Mgr::LevelMgr::Instance()->GetLevelData(DB::StoreKey(*DB::ParseDay("2027-01-01")));
  ASSERT_TRUE(record);
  const std::filesystem::path fixture = std::filesystem::path(UNSPOOL_SOURCE_DIR) / "tests" / "generator" / "fixtures" / "daily-2027-01-01.json";
  std::ifstream in(fixture, std::ios::binary);
  EXPECT_EQ(ArrowCore::LevelPack::FileText(*record), std::string(std::istreambuf_iterator<char>(in), {}));
  EXPECT_EQ(Game()->GetAllLines().size(), record->Arrows.size());
  ClearAndContinueToTheDailyScreen();
  EXPECT_EQ(TextOf(UIID::PanelDaily, "Panel/Streak"), "1-day streak");
  EXPECT_EQ(TextOf(UIID::PanelDaily, "Panel/Status"), "Cleared today! A new board comes tomorrow.");
  EXPECT_EQ(TextOf(UIID::PanelDaily, "Panel/BtnPlay/Label"), "Play again");
  EXPECT_EQ(TextOf(UIID::PanelHome, "Daily/Streak"), "1");
  // The daily board is played aside: the saved level, the stamina and the level events stay out of it.
  EXPECT_EQ(User()->GetLevel(), 7);
  EXPECT_EQ(Energy()->GetEnergy(), energyBefore);
  EXPECT_EQ(HostCalls("track daily_win"), 1u);
  EXPECT_EQ(std::count_if(host.begin(), host.end(), [](const std::string& c) { return c.starts_with("track win_"); }), 0);

  // Day 2, with the keys: D opens the daily screen from home, Return plays.
  Click(UIID::PanelDaily, "Panel/BtnClose", 40);
  ASSERT_FALSE(IsOpen(UIID::PanelDaily));
  ClockOn(2027, 1, 2);
  PressKey(Engine::KeyCode::D);
  ASSERT_TRUE(IsOpen(UIID::PanelDaily));
  EXPECT_EQ(TextOf(UIID::PanelDaily, "Panel/Date"), "2027-01-02");
  EXPECT_EQ(TextOf(UIID::PanelDaily, "Panel/Streak"), "1-day streak") << "yesterday's win keeps the streak alive";
  PressKey(Engine::KeyCode::Return);
  ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelGame) && Game()->State() == ArrowCore::PlayState::Playing; }));
  EXPECT_EQ(TextOf(UIID::PanelGame, "TopBar/LevelText"), "Daily 2027-01-02");
  ClearAndContinueToTheDailyScreen();
  EXPECT_EQ(TextOf(UIID::PanelDaily, "Panel/Streak"), "2-day streak");
  EXPECT_EQ(TextOf(UIID::PanelHome, "Daily/Streak"), "2");

  // Day 3 is skipped: on day 4 the streak is gone, and its win starts a new one. The chip takes
  // a finger's tap too.
  Click(UIID::PanelDaily, "Panel/BtnClose", 40);
  ClockOn(2027, 1, 4);
  Engine::Rect chip = Find(UIID::PanelHome, "Daily")->GetComponent<Engine::RectTransform>()->ScreenRect();
  input.Tap(runtime->frameCount() + 1, 0, {chip.x + chip.width / 2, chip.y + chip.height / 2});
  Frames(40);
  ASSERT_TRUE(IsOpen(UIID::PanelDaily));
  EXPECT_EQ(TextOf(UIID::PanelDaily, "Panel/Streak"), "No streak yet");
  WinTheBoardShown("2027-01-04");
  EXPECT_EQ(TextOf(UIID::PanelDaily, "Panel/Streak"), "1-day streak");
  const std::string kept = Stored(Game::Datas::DailyData::SaveKey);
  EXPECT_EQ(kept, R"({"wins":["2027-01-01","2027-01-02","2027-01-04"]})");

  // The clock is set back to day 2: that day's board shows as cleared, and winning it again
  // changes no record.
  Click(UIID::PanelDaily, "Panel/BtnClose", 40);
  ClockOn(2027, 1, 2);
  OpenDailyFromHome();
  EXPECT_EQ(TextOf(UIID::PanelDaily, "Panel/Date"), "2027-01-02");
  EXPECT_EQ(TextOf(UIID::PanelDaily, "Panel/Status"), "Cleared today! A new board comes tomorrow.");
  EXPECT_EQ(TextOf(UIID::PanelDaily, "Panel/Streak"), "2-day streak");
  WinTheBoardShown("2027-01-02");
  EXPECT_EQ(Stored(Game::Datas::DailyData::SaveKey), kept);
  EXPECT_EQ(User()->GetLevel(), 7);
}

TEST_F(DailyTest, AJumpFromTheDailyBoardToALevelKeepsThatLevelsWinAgain) {
  ClockOn(2027, 1, 1);
  Open(UIID::PanelHome, UIID::UINone);
  OpenDailyFromHome();
  Click(UIID::PanelDaily, "Panel/BtnPlay", 10);
  ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelGame) && Game()->State() == ArrowCore::PlayState::Playing; }));
  ASSERT_FALSE(Game()->keepsProgress);
  // Settings -> Go to level 7, as the player types it.
  Click(UIID::PanelGame, "TopBar/BtnSettings", 40);
  ASSERT_TRUE(IsOpen(UIID::PanelSettings));
  auto* settings = View<PanelSettings>(UIID::PanelSettings);
  ASSERT_NE(settings, nullptr);
  settings->_InputField->SetText("7");
  Click(UIID::PanelSettings, "Panel/SkipRow/BtnGo", 40);
  ASSERT_TRUE(WaitFor([&] { return Game()->CurrentLevel() == 7 && Game()->State() == ArrowCore::PlayState::Playing; }));
  ClearBoardWithTheMouse();
  ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelVictory); }));
  EXPECT_EQ(User()->GetLevel(), 8) << "the level's win moves the saved level on as always";
  Seconds(2);
  EXPECT_EQ(TextOf(UIID::PanelVictory, "Panel/Title"), "Level complete!");
  EXPECT_EQ(TextOf(UIID::PanelVictory, "Panel/BtnNext/Label"), "Next");
  EXPECT_EQ(Stored(Game::Datas::DailyData::SaveKey), R"({"wins":[]})") << "the level's win is no daily win";
}

}  // namespace
}  // namespace ScreensTest
