// The victory and defeat screens: what they ask of the host, their sounds, and their buttons.
#include "Core/Base/IButton.h"
#include "Game/ui/PanelVictory.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

// Opens the result screens over a running game screen and checks the ordered host requests, the
// sounds, and how often the callback handed to the screen runs. The open helpers set the level
// first, since the requests depend on it, and clear `host` after the game screen is up, so the
// list starts with the result screen's own requests. The callbacks increment a counter owned by
// the test, which must outlive the screen. Tests that loop over cases also close the game screen,
// clear the board and empty the recorded voices between passes.
class VictoryTest : public ScreensFixture {
protected:
  // AddLevel takes a difference, so subtracting the current level lands on `savedLevel` wherever
  // the previous pass left it: from 4 to 12 it adds 8.
  BaseUI* OpenVictory(int savedLevel, int* nexts) {
    User()->AddLevel(savedLevel - User()->GetLevel());
    Open(UIID::PanelGame, UIID::PanelHome);
    host.clear();
    return Open(UIID::PanelVictory, UIID::PanelGame, {Core::Base::UIAction([nexts] { ++*nexts; })});
  }
  // The panel and its dimming, as the player sees them.
  bool PanelShown() const { return Shown(UIID::PanelVictory, "Panel") && Shown(UIID::PanelVictory, "Mask"); }
  // Open() has already run at least 24 frames on the panel's timer, so waiting the full
  // PictureSeconds is enough.
  void WaitForPanel() {
    Seconds(PanelVictory::PictureSeconds);
    ASSERT_TRUE(PanelShown());
  }
};

// The win has raised the saved level already: 3 means level 2 was just won.
TEST_F(VictoryTest, RatingOnceAfterLevelTwoAndInterstitialsFromLevelThree) {
  struct Case {
    int savedLevel;
    std::vector<std::string> host;
  };
  // The lists are compared whole and in order, so an extra request fails as well: at saved level
  // 4, a rating prompt beside the interstitial would not pass.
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
    // Plays() counts stopped voices too; without this the second pass would find two "Victory"
    // sounds.
    audio->voices.clear();
  }
}

TEST_F(VictoryTest, NextRunsTheNextLevelOnceAndCloses) {
  int nexts = 0;
  OpenVictory(2, &nexts);
  WaitForPanel();
  // Fetched before the first press, so the second one does not depend on finding the button while
  // the screen is closing.
  auto* next = Find(UIID::PanelVictory, "Panel/BtnNext")->GetComponent<Core::Base::IButton>();
  Click(UIID::PanelVictory, "Panel/BtnNext", 0);
  next->Click();  // a second press while it goes
  Frames(20);
  EXPECT_EQ(nexts, 1);
  EXPECT_FALSE(IsOpen(UIID::PanelVictory));
  EXPECT_TRUE(IsOpen(UIID::PanelGame));
}

// The finished picture shows first: the panel comes after a moment, or at once at a tap. Its
// "View picture" button puts it away again until the next tap anywhere, and Next still leads on.
TEST_F(VictoryTest, ThePictureShowsFirstAndAgainOnRequest) {
  // TapWhereNextIs taps the spot of the Next button while the panel is hidden: the tap must bring
  // the panel back without also pressing Next.
  enum class Act { Nothing, Wait, ViewPicture, TapBeside, TapWhereNextIs };
  struct Step {
    Act act;
    bool panelShown;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // ViewPicture needs the panel on show, because it clicks a button inside it. Every script ends
  // with the panel shown, since Next is pressed after the last step.
  const Case cases[] = {
      {"the panel comes by itself",
       {{Act::Nothing, false}, {Act::Wait, true}, {Act::ViewPicture, false}, {Act::Wait, false}, {Act::TapBeside, true}}},
      {"a tap brings it early, and the first timer does not bring it back later",
       {{Act::TapWhereNextIs, true}, {Act::ViewPicture, false}, {Act::Wait, false}, {Act::TapWhereNextIs, true}}},
      {"the picture again and again", {{Act::Wait, true}, {Act::ViewPicture, false}, {Act::TapBeside, true}, {Act::ViewPicture, false}, {Act::TapBeside, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int nexts = 0;
    // Saved level 4 is one that asks for an interstitial, so the counts at the end can tell
    // whether showing the panel again repeats the request.
    ASSERT_NE(OpenVictory(4, &nexts), nullptr);
    const Engine::Rect next = Find(UIID::PanelVictory, "Panel/BtnNext")->GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Vector2 nextAt{next.x + next.width / 2, next.y + next.height / 2};
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      switch (c.steps[i].act) {
        case Act::Nothing: break;
        // The extra 0.2 seconds (12 frames) carries the wait past the timer. After ViewPicture the
        // same wait shows that no timer brings the panel back.
        case Act::Wait: Seconds(PanelVictory::PictureSeconds + 0.2); break;
        case Act::ViewPicture: Click(UIID::PanelVictory, "Panel/BtnPicture"); break;
        case Act::TapBeside: ClickAt({30, 667})  /* beside the panel */; break;
        case Act::TapWhereNextIs: ClickAt(nextAt); break;
      }
      EXPECT_EQ(PanelShown(), c.steps[i].panelShown);
      EXPECT_EQ(nexts, 0) << "only Next leads on";
    }
    Click(UIID::PanelVictory, "Panel/BtnNext");
    EXPECT_EQ(nexts, 1);
    EXPECT_FALSE(IsOpen(UIID::PanelVictory));
    // The win's sound and what the host was asked are those of one victory.
    EXPECT_EQ(audio->Plays("Victory"), 1);
    // Counted over the whole script, however many times the panel was hidden and shown.
    EXPECT_EQ(HostCalls("banner on"), 1u);
    EXPECT_EQ(HostCalls("interstitial"), 1u);
    mgr->CloseViewById(UIID::PanelGame);
    Game()->ClearGame();
    Frames(5);
    audio->voices.clear();
    host.clear();
  }
}

class DefeatTest : public ScreensFixture {
protected:
  // A new record starts at level 1, so adding 6 gives the 7 seen in "lose_7" and "ad_revive_7".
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
  // Drops the requests made on opening, leaving the revive sequence: the video, then its tracking
  // event, then the banner going off as the screen closes.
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
  // Set after opening and before the press, so the video is still requested but its callback
  // receives false: no revive, no tracking event, and the defeat screen stays for another choice.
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
  // Allows 40 frames instead of the usual 30, as two screens close and the home screen opens.
  Click(UIID::PanelDefeat, "Panel/BtnGiveUp", 40);
  EXPECT_FALSE(IsOpen(UIID::PanelDefeat));
  EXPECT_FALSE(IsOpen(UIID::PanelGame));
  ASSERT_TRUE(IsOpen(UIID::PanelHome));
  EXPECT_EQ(View(UIID::PanelHome)->fromId, UIID::UINone);
  // Counts the objects under the interface root, so a leftover screen of any kind would fail here,
  // not just the two checked by id.
  EXPECT_EQ(mgr->uiRoot->ChildCount(), 1u);
  EXPECT_TRUE(Game()->GetAllLines().empty());
  EXPECT_EQ(User()->GetLevel(), 7);
  EXPECT_EQ(revives, 0);
}

}  // namespace
}  // namespace ScreensTest
