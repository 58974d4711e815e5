// Esc on every screen, with the desktop keys in the scene as the window program places them:
// each screen is reached as a player reaches it, Esc is pressed, and the player must still be able
// to go on from where it leads, by mouse.
#include <functional>

#include "ArrowCore/BoardFocus.h"
#include "ArrowCore/DesktopPlay.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

using Engine::KeyCode;

// Where Esc leaves the player.
enum class Leads { Playing, Home, SettingsOverHome, SettingsOverGame };

class EscapeTest : public ScreensFixture {
public:
  // For the table's steps.
  using ScreensFixture::Click;
  using ScreensFixture::Frames;
  using ScreensFixture::mgr;
  using ScreensFixture::Open;

  void SetUp() override {
    ScreensFixture::SetUp();
    runtime->CreateObject("Desktop")->AddComponent<ArrowCore::DesktopPlay>();
  }
  bool Playing() { return IsOpen(UIID::PanelGame) && Game()->State() == ArrowCore::PlayState::Playing; }
  void Home() {
    Open(UIID::PanelHome, UIID::UINone);
    ASSERT_TRUE(IsOpen(UIID::PanelHome));
  }
  void Play() {
    Home();
    Click(UIID::PanelHome, "Content/BtnStart", 40);
    ASSERT_TRUE(WaitFor([&] { return Playing(); }));
  }
  void Win() {
    Play();
    ClearBoardWithTheMouse();
    ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelVictory); }));
    Frames(30);
  }
  // With a single heart, clicks lines that something stands in front of, each once (a line costs
  // one heart), until the hearts run out.
  void Lose() {
    const int hearts = Game()->heartsPerLevel;
    Game()->heartsPerLevel = 1;
    Play();
    Game()->heartsPerLevel = hearts;
    LoseByClickingBlockedLines();
  }
  void Escape() {
    long long f = runtime->frameCount() + 1;
    input.KeyDown(f, KeyCode::Escape);
    input.KeyUp(f + 1, KeyCode::Escape);
    Frames(60);
  }

  // Checks the player is where `leads` says and goes on from there with the mouse: a line clicked
  // on the board leaves it, Start on the home screen starts a level, the settings close.
  void GoOn(Leads leads) {
    switch (leads) {
      case Leads::Playing: {
        ASSERT_TRUE(WaitFor([&] { return Playing(); })) << "the board is in play";
        EXPECT_FALSE(ArrowCore::DialogOpen());
        ASSERT_TRUE(WaitFor([&] { return Idle(); }));
        size_t free = 0;
        std::vector<ArrowCore::PlanLine> plan = Plan(&free);
        ASSERT_LT(free, plan.size());
        ClickLine(free);
        EXPECT_TRUE(WaitFor([&] { return Game()->GetAllLines().size() < plan.size(); })) << "a clicked line leaves";
        break;
      }
      case Leads::Home:
        ASSERT_TRUE(IsOpen(UIID::PanelHome));
        EXPECT_FALSE(ArrowCore::DialogOpen());
        Click(UIID::PanelHome, "Content/BtnStart", 40);
        EXPECT_TRUE(WaitFor([&] { return Playing(); })) << "Start plays";
        break;
      case Leads::SettingsOverHome:
      case Leads::SettingsOverGame: {
        ASSERT_TRUE(IsOpen(UIID::PanelSettings));
        const UIID under = leads == Leads::SettingsOverHome ? UIID::PanelHome : UIID::PanelGame;
        EXPECT_EQ(View(UIID::PanelSettings)->fromId, under);
        Click(UIID::PanelSettings, "Panel/BtnClose", 40);
        EXPECT_FALSE(IsOpen(UIID::PanelSettings));
        GoOn(under == UIID::PanelHome ? Leads::Home : Leads::Playing);
        break;
      }
    }
  }
};

TEST_F(EscapeTest, AfterEscThePlayerCanAlwaysGoOn) {
  struct Case {
    const char* screen;
    std::function<void(EscapeTest&)> reach;
    Leads leads;
  } cases[] = {
      {"home", [](EscapeTest& t) { t.Home(); }, Leads::SettingsOverHome},
      {"game", [](EscapeTest& t) { t.Play(); }, Leads::SettingsOverGame},
      {"settings from home",
       [](EscapeTest& t) {
         t.Home();
         t.Click(UIID::PanelHome, "Bottom/BtnSettings", 40);
       },
       Leads::Home},
      {"settings from game",
       [](EscapeTest& t) {
         t.Play();
         t.Click(UIID::PanelGame, "TopBar/BtnSettings", 40);
       },
       Leads::Playing},
      {"victory", [](EscapeTest& t) { t.Win(); }, Leads::Playing},
      {"defeat", [](EscapeTest& t) { t.Lose(); }, Leads::Home},
      {"theme",
       [](EscapeTest& t) {
         t.Home();
         t.Click(UIID::PanelHome, "Bottom/BtnTheme", 40);
       },
       Leads::Home},
      {"level map",
       [](EscapeTest& t) {
         t.Home();
         t.Click(UIID::PanelHome, "Content/BtnMap", 40);
       },
       Leads::Home},
      {"energy",
       [](EscapeTest& t) {
         t.Play();
         t.Open(UIID::PanelEnergy, UIID::PanelGame);
       },
       Leads::Playing},
      {"rate box",
       [](EscapeTest& t) {
         t.Play();
         t.Open(UIID::PanelRateBox, UIID::PanelGame);
       },
       Leads::Playing},
      {"toast over the game",
       [](EscapeTest& t) {
         t.Play();
         t.mgr->OpenView(UIID::PanelToast, UIID::UINone, Core::Base::UIParams{std::string("hello")});
         t.Frames(5);
       },
       Leads::SettingsOverGame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    c.reach(*this);
    if (HasFatalFailure()) return;
    Escape();
    GoOn(c.leads);
    if (HasFatalFailure()) return;
    // Back to a bare board for the next case.
    for (UIID id : {UIID::PanelSettings, UIID::PanelLevelMap, UIID::PanelVictory, UIID::PanelDefeat, UIID::PanelToast, UIID::PanelGame, UIID::PanelHome})
      if (IsOpen(id)) mgr->CloseViewById(id);
    Game()->ClearGame();
    User()->AddLevel(1 - User()->GetLevel());
    Frames(40);
  }
}

}  // namespace
}  // namespace ScreensTest
