// The theme, energy, rating and toast screens.
#include "ArrowCore/BoardTheme.h"
#include "Engine/render/SpriteRenderer.h"
#include "Engine/ui/Image.h"
#include "Game/ui/PanelRateBox.h"
#include "Game/ui/UiTheme.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

// Presses buttons with the scripted mouse on the fixed-step clock and compares colours, texts,
// stored values and host requests with what each press should lead to. The fixtures add nothing to
// ScreensFixture except in RateBoxTest, which counts filled stars. `host` collects requests from
// set-up onwards, so the rating tests clear it just before the press they judge. A Click() with 0
// frames after it still runs three frames, which leaves a test room to act while a screen is
// closing.
class ThemeTest : public ScreensFixture {};

// The saved theme is 1 for light and 2 for dark, while UiTheme::Of takes a bool that is true for
// dark.
TEST_F(ThemeTest, MarksTheThemeInUseAndRepaintsEverythingWithoutClosing) {
  Open(UIID::PanelHome, UIID::UINone);
  Open(UIID::PanelTheme, UIID::PanelHome);
  EXPECT_TRUE(Shown(UIID::PanelTheme, "Panel/Light/Using1"));
  EXPECT_FALSE(Shown(UIID::PanelTheme, "Panel/Dark/Using2"));
  // This pointer is kept across both theme changes, so the later checks rely on the home screen
  // being recoloured in place, not rebuilt.
  auto* homeBg = Find(UIID::PanelHome, "Bg")->GetComponent<Engine::Image>();
  EXPECT_EQ(homeBg->color, UiTheme::Of(UiTheme::Role::Screen, false));

  Click(UIID::PanelTheme, "Panel/Dark");
  EXPECT_EQ(User()->GetTheme(), 2);
  EXPECT_TRUE(IsOpen(UIID::PanelTheme));
  EXPECT_FALSE(Shown(UIID::PanelTheme, "Panel/Light/Using1"));
  EXPECT_TRUE(Shown(UIID::PanelTheme, "Panel/Dark/Using2"));
  EXPECT_EQ(homeBg->color, UiTheme::Of(UiTheme::Role::Screen, true)) << "the screen below follows";
  // The board from set-up is repainted too, although the game screen is not open here.
  EXPECT_EQ(Game()->bgImage->color, ArrowCore::BoardTheme::BackgroundTint(2));

  Click(UIID::PanelTheme, "Panel/Light");
  EXPECT_EQ(User()->GetTheme(), 1);
  EXPECT_EQ(homeBg->color, UiTheme::Of(UiTheme::Role::Screen, false));
  Click(UIID::PanelTheme, "Panel/BtnClose");
  EXPECT_FALSE(IsOpen(UIID::PanelTheme));
}

TEST_F(ThemeTest, AScreenOpenedLaterWearsTheSavedTheme) {
  // Set before the screen exists, so the panel has to pick up the dark colour as it opens, with no
  // later theme change to prompt it.
  User()->SetTheme(2);
  Open(UIID::PanelEnergy, UIID::PanelHome);
  EXPECT_EQ(Find(UIID::PanelEnergy, "Panel")->GetComponent<Engine::Image>()->color, UiTheme::Of(UiTheme::Role::Panel, true));
}

class EnergyTest : public ScreensFixture {};

TEST_F(EnergyTest, ClaimGrantsTwoUpToTheCapOnceAndCloses) {
  struct Case {
    int before, after;
  };
  // A claim adds 2 and stops at 5: 1 becomes 3, 4 becomes 5 and 5 stays 5.
  for (Case c : {Case{1, 3}, Case{4, 5}, Case{5, 5}}) {
    SCOPED_TRACE(c.before);
    Energy()->SetEnergy(c.before);
    Open(UIID::PanelEnergy, UIID::PanelHome);
    auto* claim = Find(UIID::PanelEnergy, "Panel/BtnClaim")->GetComponent<Core::Base::IButton>();
    Click(UIID::PanelEnergy, "Panel/BtnClaim", 0);
    // Calls the button directly three frames after the first press; a second grant would show in
    // the first case as 5 instead of 3.
    claim->Click();  // pressed again while it closes
    Frames(20);
    EXPECT_EQ(Energy()->GetEnergy(), c.after);
    EXPECT_FALSE(IsOpen(UIID::PanelEnergy));
  }
  Open(UIID::PanelEnergy, UIID::PanelHome);
  Click(UIID::PanelEnergy, "Panel/BtnClose");
  EXPECT_FALSE(IsOpen(UIID::PanelEnergy));
  EXPECT_EQ(Energy()->GetEnergy(), 5);
}

class RateBoxTest : public ScreensFixture {
protected:
  // Star names count from 0, so pressing Star2 fills Star0 to Star2 and gives 3. A closed screen
  // gives 0, because Shown() is false without a view.
  int Filled() {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += Shown(UIID::PanelRateBox, "Panel/Stars/Star" + std::to_string(i) + "/Full");
    return n;
  }
};

TEST_F(RateBoxTest, TheChosenStarsGoToTheHostsRatingPrompt) {
  Open(UIID::PanelRateBox, UIID::PanelHome);
  EXPECT_EQ(Filled(), 5);
  Engine::LogCapture log;
  Click(UIID::PanelRateBox, "Panel/Stars/Star2");
  EXPECT_EQ(Filled(), 3);
  EXPECT_FALSE(Shown(UIID::PanelRateBox, "Panel/Stars/Star3/Full"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "选中 3 星"));
  Click(UIID::PanelRateBox, "Panel/Stars/Star0");
  EXPECT_EQ(Filled(), 1);
  Click(UIID::PanelRateBox, "Panel/Stars/Star2");
  host.clear();
  Click(UIID::PanelRateBox, "Panel/BtnSubmit");
  EXPECT_EQ(host, std::vector<std::string>{"rate 3"});
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "用户评分: 3 星"));
  EXPECT_FALSE(IsOpen(UIID::PanelRateBox));
}

TEST_F(RateBoxTest, ClosingRatesNothing) {
  Open(UIID::PanelRateBox, UIID::PanelHome);
  host.clear();
  Click(UIID::PanelRateBox, "Panel/BtnClose");
  EXPECT_TRUE(host.empty());
  EXPECT_FALSE(IsOpen(UIID::PanelRateBox));
}

class ToastTest : public ScreensFixture {};

TEST_F(ToastTest, ShowsItsTextForTwoSecondsAndTakesNoClick) {
  Open(UIID::PanelGame, UIID::PanelHome);
  Open(UIID::PanelToast, UIID::UINone, {std::string("No Ad")});
  EXPECT_EQ(TextOf(UIID::PanelToast, "Pill/Text"), "No ad available right now");
  Seconds(1);
  // Calls OpenView directly because Open() would run at least 24 more frames. The second showing
  // restarts the time: 1.5 seconds later the first has had over 2.5 and would be gone, while the
  // second still has half a second left.
  mgr->OpenView(UIID::PanelToast, UIID::UINone, UIParams{std::string("Something else")});
  EXPECT_EQ(TextOf(UIID::PanelToast, "Pill/Text"), "Something else");
  Seconds(1.5);
  EXPECT_TRUE(IsOpen(UIID::PanelToast)) << "shown again: two more seconds";
  Click(UIID::PanelToast, "Pill", 0);
  EXPECT_TRUE(IsOpen(UIID::PanelToast));
  Seconds(1);
  EXPECT_FALSE(IsOpen(UIID::PanelToast));
}

TEST_F(ToastTest, TheManagersToastAndTheAdvertisingFacadeUseIt) {
  mgr->Toast({std::string("Hello")});
  Frames(3);
  ASSERT_TRUE(IsOpen(UIID::UITips));
  EXPECT_EQ(TextOf(UIID::UITips, "Pill/Text"), "Hello");
  // The recording platform now reports the video as not watched, which is what brings up the
  // toast.
  recording->videoWatched = false;
  Core::Mgr::AdsMgr::Instance()->DisplayRewardVideoAd({}, nullptr);
  Frames(3);
  ASSERT_TRUE(IsOpen(UIID::PanelToast));
  EXPECT_EQ(TextOf(UIID::PanelToast, "Pill/Text"), "No ad available right now");
}

}  // namespace
}  // namespace ScreensTest
