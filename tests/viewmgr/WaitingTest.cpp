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
    for (UIID id : {UIID::PanelHome, UIID::PanelGame, UIID::PanelSettings, UIID::PanelVictory, UIID::PanelToast})
      WriteMold(id, Mold("NONE", false));
    WriteMold(UIID::PanelTheme, Mold("NONE", true));
  }
  std::vector<UIID> Waiting() const {
    std::vector<UIID> ids;
    for (const auto& request : mgr->watingOpen) ids.push_back(request.uid);
    return ids;
  }
};

// A second open while the screen loads waits; the screen that then opens answers it, so it is
// dropped instead of turning up when some other screen opens later.
TEST_F(WaitingTest, ASecondOpenDuringTheLoadIsDroppedWhenTheScreenOpens) {
  mgr->OpenView(UIID::PanelSettings, UIID::PanelHome);
  mgr->OpenView(UIID::PanelSettings, UIID::PanelGame);
  EXPECT_EQ(Waiting(), std::vector<UIID>{UIID::PanelSettings});
  Deliver();
  EXPECT_EQ(ChildrenNamed("PanelSettings"), 1u);
  EXPECT_TRUE(mgr->watingOpen.empty());
  EXPECT_EQ(Journal(), (J{"Init PanelSettings", "OPENUI PanelSettings"}));

  Journal().clear();
  mgr->OpenView(UIID::PanelHome, UIID::UINone);
  Deliver();
  EXPECT_EQ(Journal(), (J{"Init PanelHome", "OPENUI PanelHome"}));
  EXPECT_EQ(ChildrenNamed("PanelSettings"), 1u);
}

// Requests for other screens that waited are still served, each once; a screen shown several
// times at once (the toast row) gets its second copy as soon as the first has opened.
TEST_F(WaitingTest, OtherWaitingRequestsRunOnceAndAMultipleScreenGetsItsCopyAtOnce) {
  mgr->OpenView(UIID::PanelToast, UIID::UINone);
  mgr->OpenView(UIID::PanelToast, UIID::UINone);
  mgr->OpenView(UIID::PanelSettings, UIID::PanelHome);
  mgr->OpenView(UIID::PanelSettings, UIID::PanelGame);
  ASSERT_EQ(Waiting(), (std::vector<UIID>{UIID::PanelToast, UIID::PanelSettings}));
  for (int i = 0; i < 4; ++i) Deliver();
  EXPECT_EQ(ChildrenNamed("PanelToast"), 2u);
  EXPECT_EQ(ChildrenNamed("PanelSettings"), 1u);
  EXPECT_TRUE(mgr->watingOpen.empty());
  EXPECT_FALSE(mgr->IsOpening(UIID::PanelToast));
  EXPECT_FALSE(mgr->IsOpening(UIID::PanelSettings));
}

TEST_F(WaitingTest, RequestsForAScreenWhoseTemplateFailsAreDroppedWithIt) {
  Engine::LogCapture log;
  RemoveMold(UIID::PanelSettings);
  mgr->OpenView(UIID::PanelSettings, UIID::PanelHome);
  mgr->OpenView(UIID::PanelSettings, UIID::PanelGame);
  mgr->OpenView(UIID::PanelHome, UIID::UINone);
  mgr->OpenView(UIID::PanelHome, UIID::UINone);
  Deliver();
  EXPECT_TRUE(Waiting().empty());  // the home screen's second request went with its open
  EXPECT_EQ(ChildrenNamed("PanelHome"), 1u);
  EXPECT_FALSE(mgr->IsOpening(UIID::PanelSettings));
  bool named = false;
  for (const auto& line : log.Lines(Engine::LogLevel::Error))
    named = named || (line.text.rfind("UIMgr: screen PanelSettings not opened: its template could not be loaded (Interface/PanelSettings.json", 0) == 0 &&
                      line.text.find("; 1 waiting request(s) for it dropped") != std::string::npos);
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace ViewMgrTest
