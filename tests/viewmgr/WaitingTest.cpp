// Requests that arrive while the same screen is loading wait, and are served one at a time as
// later opens complete.
#include "ViewMgrFixture.h"

namespace ViewMgrTest {
namespace {

using J = std::vector<std::string>;

class WaitingTest : public ViewMgrFixture {
protected:
  void SetUp() override {
    ViewMgrFixture::SetUp();
    for (UIID id : {UIID::PanelHome, UIID::PanelGame, UIID::PanelSettings, UIID::PanelVictory})
      WriteMold(id, Mold("NONE", false));
    WriteMold(UIID::PanelTheme, Mold("NONE", true));
  }
  std::vector<UIID> Waiting() const {
    std::vector<UIID> ids;
    for (const auto& request : mgr->watingOpen) ids.push_back(request.uid);
    return ids;
  }
};

TEST_F(WaitingTest, ASecondOpenDuringTheLoadWaitsUntilAnotherOpenIsServed) {
  mgr->OpenView(UIID::PanelSettings, UIID::PanelHome);
  mgr->OpenView(UIID::PanelSettings, UIID::PanelGame);
  EXPECT_EQ(Waiting(), std::vector<UIID>{UIID::PanelSettings});
  Deliver();
  EXPECT_EQ(ChildrenNamed("PanelSettings"), 1u);
  // Served while the screen's own open was still in progress: it went to the back again.
  EXPECT_EQ(Waiting(), std::vector<UIID>{UIID::PanelSettings});
  EXPECT_EQ(Journal(), (J{"Init PanelSettings", "OPENUI PanelSettings"}));

  Journal().clear();
  mgr->OpenView(UIID::PanelHome, UIID::UINone);
  Deliver();
  EXPECT_EQ(Journal(), (J{"Init PanelHome", "OPENUI PanelHome", "Refresh PanelSettings from PanelGame"}));
  EXPECT_TRUE(mgr->watingOpen.empty());
  EXPECT_EQ(ChildrenNamed("PanelSettings"), 1u);
}

// A waiting request that re-opens a cached screen serves the list again inside itself. Each
// request must run exactly once: the cached screen is re-opened once and the request behind it
// is not lost.
TEST_F(WaitingTest, EveryWaitingRequestRunsOnceWhenOneReopensACachedScreen) {
  mgr->OpenView(UIID::PanelTheme, UIID::PanelHome);
  mgr->OpenView(UIID::PanelTheme, UIID::PanelHome);
  mgr->OpenView(UIID::PanelSettings, UIID::PanelHome);
  mgr->OpenView(UIID::PanelSettings, UIID::PanelGame);
  Deliver();
  ASSERT_EQ(Waiting(), (std::vector<UIID>{UIID::PanelTheme, UIID::PanelSettings}));
  mgr->CloseViewById(UIID::PanelTheme);  // cached at once (no animation)
  ASSERT_EQ(mgr->uichace.count(UIID::PanelTheme), 1u);

  Journal().clear();
  mgr->OpenView(UIID::PanelVictory, UIID::PanelGame);
  Deliver();
  EXPECT_EQ(Journal(), (J{"Init PanelVictory", "OPENUI PanelVictory", "Init PanelTheme", "OPENUI PanelTheme",
                          "Refresh PanelSettings from PanelGame"}));
  EXPECT_TRUE(mgr->watingOpen.empty());
}

TEST_F(WaitingTest, RequestsForAScreenWhoseTemplateFailsAreDroppedWithIt) {
  Engine::LogCapture log;
  RemoveMold(UIID::PanelSettings);
  mgr->OpenView(UIID::PanelSettings, UIID::PanelHome);
  mgr->OpenView(UIID::PanelSettings, UIID::PanelGame);
  mgr->OpenView(UIID::PanelHome, UIID::UINone);
  mgr->OpenView(UIID::PanelHome, UIID::UINone);
  Deliver();
  EXPECT_EQ(Waiting(), std::vector<UIID>{UIID::PanelHome});
  EXPECT_FALSE(mgr->IsOpening(UIID::PanelSettings));
  bool named = false;
  for (const auto& line : log.Lines(Engine::LogLevel::Error))
    named = named || (line.text.rfind("UIMgr: screen PanelSettings not opened: its template could not be loaded (Interface/PanelSettings.json", 0) == 0 &&
                      line.text.find("; 1 waiting request(s) for it dropped") != std::string::npos);
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace ViewMgrTest
