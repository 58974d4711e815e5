// Opening, refreshing and closing screens; sorting orders per layer; the OPENUI and CLOSEUI events.
#include "ViewMgrFixture.h"

namespace ViewMgrTest {
namespace {

using J = std::vector<std::string>;

class OpenCloseTest : public ViewMgrFixture {
protected:
  // The templates go in after the base SetUp, which creates the Interface/ folder they are written
  // to. They ask for no animation and no caching, so a closed screen is destroyed rather than
  // kept. PanelRateBox gets no template here and no row in the fixture's table.
  void SetUp() override {
    ViewMgrFixture::SetUp();
    for (UIID id : {UIID::PanelHome, UIID::PanelGame, UIID::PanelSettings, UIID::PanelTheme, UIID::PanelVictory,
                    UIID::PanelToast})
      WriteMold(id, Mold("NONE", false));
  }
};

TEST_F(OpenCloseTest, OpenShowsTheScreenOnALaterFrameWithItsIdAndSource) {
  // The two parameters are what the journal later shows as "+2"; the second argument comes back as
  // the view's fromId.
  mgr->OpenView(UIID::PanelSettings, UIID::PanelGame, UIParams{std::string("a"), 2});
  EXPECT_TRUE(mgr->IsOpening(UIID::PanelSettings));
  EXPECT_EQ(mgr->GetViewById(UIID::PanelSettings), nullptr) << "the template arrives on a later frame";
  Deliver();
  ProbeView* view = View(UIID::PanelSettings);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(mgr->IsOpening(UIID::PanelSettings));
  EXPECT_EQ(view->sceneObject()->GetName(), "PanelSettings");
  EXPECT_EQ(view->sceneObject()->Parent(), root);
  EXPECT_TRUE(view->sceneObject()->activeInHierarchy());
  EXPECT_EQ(view->uid, UIID::PanelSettings);
  EXPECT_EQ(view->fromId, UIID::PanelGame);
  EXPECT_TRUE(mgr->HasView(UIID::PanelSettings));
  // The pop layer starts at 100, so its first screen draws there.
  EXPECT_EQ(Order(UIID::PanelSettings), 100);
  EXPECT_EQ(Journal(), (J{"Init PanelSettings +2", "OPENUI PanelSettings"}));
}

TEST_F(OpenCloseTest, OpeningAnOpenScreenRefreshesItInPlace) {
  mgr->OpenView(UIID::PanelSettings, UIID::PanelHome);
  Deliver();
  Journal().clear();
  // The journal is checked before the next Deliver, so the refresh has to happen inside OpenView
  // itself, without a load.
  mgr->OpenView(UIID::PanelSettings, UIID::PanelGame);
  EXPECT_EQ(Journal(), (J{"Refresh PanelSettings from PanelGame"})) << "no second Init, no OPENUI";
  // One more delivery gives a load started by mistake the chance to show up as a second child.
  Deliver();
  EXPECT_EQ(ChildrenNamed("PanelSettings"), 1u);
  EXPECT_FALSE(mgr->IsOpening(UIID::PanelSettings));
}

TEST_F(OpenCloseTest, AScreenThatAllowsSeveralMakesAnotherCopy) {
  mgr->OpenView(UIID::PanelToast, UIID::UINone, UIParams{std::string("one")});
  Deliver();
  // The first toast is delivered before this request, since a request made while the same screen
  // is still loading would wait instead of opening at once.
  mgr->OpenView(UIID::PanelToast, UIID::UINone, UIParams{std::string("two")});
  Deliver();
  EXPECT_EQ(ChildrenNamed("PanelToast"), 2u);
  // The tip layer starts at 400: the first copy takes 400, the second 401.
  EXPECT_EQ(Order(UIID::PanelToast), 401) << "the newer copy is the one listed, a step above";
}

// Layer counters: the first screen of a layer draws at the base, each further one a step above;
// a close lowers the counter by one.
TEST_F(OpenCloseTest, SortingOrdersStackPerLayer) {
  mgr->OpenView(UIID::PanelGame, UIID::UINone);
  mgr->OpenView(UIID::PanelSettings, UIID::PanelGame);
  mgr->OpenView(UIID::PanelTheme, UIID::PanelGame);
  Deliver();
  EXPECT_EQ(Order(UIID::PanelGame), 0);
  EXPECT_EQ(Order(UIID::PanelSettings), 100);
  EXPECT_EQ(Order(UIID::PanelTheme), 101);

  // Two pop screens have brought the counter to 101. Closing one lowers it to 100, whichever of
  // them it was, and PanelVictory then opens at 100 + 1 = 101.
  mgr->CloseViewById(UIID::PanelSettings);
  EXPECT_EQ(mgr->orderMap[OrderLayer::pop], 100);
  mgr->OpenView(UIID::PanelVictory, UIID::PanelGame);
  Deliver();
  EXPECT_EQ(Order(UIID::PanelVictory), 101);
  // The Main counter still stands at the one screen opened there; opening and closing pop screens
  // leaves it alone.
  EXPECT_EQ(mgr->orderMap[OrderLayer::Main], 0);
}

TEST_F(OpenCloseTest, CloseCallsBeforeCloseDestroysAndAnnouncesTheCloseList) {
  mgr->OpenView(UIID::PanelSettings, UIID::PanelHome);
  Deliver();
  Journal().clear();
  // The reference is taken while the view can still be looked up. It tests false once the object
  // is destroyed, which a raw pointer could not tell.
  Engine::Ref<Engine::SceneObject> object = View(UIID::PanelSettings)->sceneObject()->SelfRef();
  // The close starts from the screen, yet the event must still name the manager as its sender, or
  // the journal line would end in "(no sender)". The list given here travels with the event, hence
  // "bye".
  View(UIID::PanelSettings)->CloseUI(UIParams{std::string("bye")});
  // The manager forgets the screen at once; the object's destruction is only checked after a frame
  // has run.
  EXPECT_EQ(mgr->GetViewById(UIID::PanelSettings), nullptr);
  EXPECT_EQ(Journal(), (J{"BeforeClose PanelSettings", "CLOSEUI bye"}));
  runtime->Tick();
  EXPECT_FALSE(object) << "not cached: destroyed";
  EXPECT_FALSE(mgr->HasView(UIID::PanelSettings));
}

TEST_F(OpenCloseTest, ClosingWhatIsNotOpenDoesNothing) {
  mgr->CloseViewById(UIID::PanelTheme);
  mgr->CloseView(nullptr);
  mgr->OpenView(UIID::PanelTheme, UIID::PanelHome);
  Deliver();
  BaseUI* view = mgr->GetViewById(UIID::PanelTheme);
  mgr->CloseView(view);
  Journal().clear();
  // No frame runs between the two closes, because an uncached screen's object is expected to be
  // gone after the next Tick and `view` would then dangle.
  mgr->CloseView(view);  // a second close of the same screen
  EXPECT_EQ(Journal(), J{});
  // The one open raised the counter from 99 to 100 and the first close brought it back. Had the
  // close of the unopened screen, the null or the repeat counted too, it would be lower than 99.
  EXPECT_EQ(mgr->orderMap[OrderLayer::pop], 99) << "lowered once only";
}

TEST_F(OpenCloseTest, AScreenWithoutARowIsNotOpened) {
  // The capture has to exist before OpenView is called, so that the warning falls within its
  // lifetime.
  Engine::LogCapture log;
  mgr->OpenView(UIID::PanelRateBox, UIID::UINone);
  Deliver();
  EXPECT_EQ(mgr->GetViewById(UIID::PanelRateBox), nullptr);
  EXPECT_FALSE(mgr->IsOpening(UIID::PanelRateBox));
  EXPECT_FALSE(mgr->HasView(UIID::PanelRateBox));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "UIMgr: no row for screen PanelRateBox (9) in the view table; not opened"));
}

TEST_F(OpenCloseTest, ScreensOpenUnderTheContainerAskedFor) {
  Engine::SceneObject* holder = runtime->CreateObject("Holder", root);
  holder->AddComponent<Engine::RectTransform>()->Stretch();
  mgr->OpenView(UIID::PanelTheme, UIID::PanelHome, holder);
  Deliver();
  // This stops the test on a missing view, since the next line dereferences it.
  ASSERT_NE(View(UIID::PanelTheme), nullptr);
  EXPECT_EQ(View(UIID::PanelTheme)->sceneObject()->Parent(), holder);
  EXPECT_FALSE(mgr->HasView(UIID::PanelTheme)) << "HasView looks directly under the UI root";
}

}  // namespace
}  // namespace ViewMgrTest
