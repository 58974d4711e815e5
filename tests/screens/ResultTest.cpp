// The victory and defeat screens: what they ask of the host, their sounds, and their buttons.
#include "Core/Base/IButton.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

class VictoryTest : public ScreensFixture {
protected:
  BaseUI* OpenVictory(int savedLevel, int* nexts) {
    User()->AddLevel(savedLevel - User()->GetLevel());
    Open(UIID::PanelGame, UIID::PanelHome);
    host.clear();
    return Open(UIID::PanelVictory, UIID::PanelGame, {Core::Base::UIAction([nexts] { ++*nexts; })});
  }
};

// The win has raised the saved level already: 3 means level 2 was just won.
TEST_F(VictoryTest, RatingOnceAfterLevelTwoAndInterstitialsFromLevelThree) {
  struct Case {
    int savedLevel;
    std::vector<std::string> host;
  };
  const Case cases[] = {
      {2, {"banner on"}},
      {3, {"banner on", "rate 5"}},
      {4, {"banner on", "interstitial"}},
      {12, {"banner on", "interstitial"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("saved level " + std::to_string(c.savedLevel));
    int nexts = 0;
    BaseUI* view = OpenVictory(c.savedLevel, &nexts);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(audio->Plays("Victory"), 1);
    EXPECT_EQ(TextOf(UIID::PanelVictory, "Panel/Title"), "Level complete!");
    view->CloseUI();
    Frames(20);
    EXPECT_EQ(host.back(), "banner off");
    mgr->CloseViewById(UIID::PanelGame);
    Game()->ClearGame();
    Frames(5);
    audio->voices.clear();
  }
}

TEST_F(VictoryTest, NextRunsTheNextLevelOnceAndCloses) {
  int nexts = 0;
  OpenVictory(2, &nexts);
  auto* next = Find(UIID::PanelVictory, "Panel/BtnNext")->GetComponent<Core::Base::IButton>();
  Click(UIID::PanelVictory, "Panel/BtnNext", 0);
  next->Click();  // a second press while it goes
  Frames(20);
  EXPECT_EQ(nexts, 1);
  EXPECT_FALSE(IsOpen(UIID::PanelVictory));
  EXPECT_TRUE(IsOpen(UIID::PanelGame));
}

class DefeatTest : public ScreensFixture {
protected:
  BaseUI* OpenDefeat(int* revives) {
    User()->AddLevel(6);  // level 7
    Open(UIID::PanelGame, UIID::PanelHome);
    host.clear();
    return Open(UIID::PanelDefeat, UIID::PanelGame, {Core::Base::UIAction([revives] { ++*revives; })});
  }
};

TEST_F(DefeatTest, ReportsTheLossAndAsksForAnInterstitialAtOnce) {
  int revives = 0;
  ASSERT_NE(OpenDefeat(&revives), nullptr);
  EXPECT_EQ(host, (std::vector<std::string>{"track lose_7", "banner on", "interstitial"}));
  EXPECT_EQ(audio->Plays("Failed"), 1);
  EXPECT_EQ(revives, 0);
}

TEST_F(DefeatTest, AWatchedVideoRevivesOnceAndCloses) {
  int revives = 0;
  OpenDefeat(&revives);
  host.clear();
  Click(UIID::PanelDefeat, "Panel/BtnRevive");
  EXPECT_EQ(revives, 1);
  EXPECT_EQ(host, (std::vector<std::string>{"video", "track ad_revive_7", "banner off"}));
  EXPECT_FALSE(IsOpen(UIID::PanelDefeat));
  EXPECT_TRUE(IsOpen(UIID::PanelGame));
}

TEST_F(DefeatTest, NoVideoLeavesTheScreenAndShowsNoAd) {
  int revives = 0;
  OpenDefeat(&revives);
  recording->videoWatched = false;
  Click(UIID::PanelDefeat, "Panel/BtnRevive");
  EXPECT_EQ(revives, 0);
  EXPECT_TRUE(IsOpen(UIID::PanelDefeat));
  ASSERT_TRUE(IsOpen(UIID::PanelToast));
  EXPECT_EQ(TextOf(UIID::PanelToast, "Pill/Text"), "No ad available right now");
  EXPECT_EQ(HostCalls("track ad_revive_7"), 0u);
}

TEST_F(DefeatTest, GivingUpLeavesOnlyTheHomeScreenAndKeepsTheLevel) {
  int revives = 0;
  OpenDefeat(&revives);
  Click(UIID::PanelDefeat, "Panel/BtnGiveUp", 40);
  EXPECT_FALSE(IsOpen(UIID::PanelDefeat));
  EXPECT_FALSE(IsOpen(UIID::PanelGame));
  ASSERT_TRUE(IsOpen(UIID::PanelHome));
  EXPECT_EQ(View(UIID::PanelHome)->fromId, UIID::UINone);
  EXPECT_EQ(mgr->uiRoot->ChildCount(), 1u);
  EXPECT_TRUE(Game()->GetAllLines().empty());
  EXPECT_EQ(User()->GetLevel(), 7);
  EXPECT_EQ(revives, 0);
}

}  // namespace
}  // namespace ScreensTest
