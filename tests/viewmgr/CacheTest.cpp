// Closed screens kept for reuse, and preloaded templates.
#include "ViewMgrFixture.h"

namespace ViewMgrTest {
namespace {

using J = std::vector<std::string>;

// Follows screens that are closed but kept, and templates loaded before they are needed. The tests
// delete the template file between two steps, so that a later opening can succeed only from what
// the manager still holds. Journal entries, listener counts and the catalogue's loaded count then
// show which path was taken and what was released.
class CacheTest : public ViewMgrFixture {};

TEST_F(CacheTest, AKeptScreenIsParkedAndReopensWithoutALoad) {
  WriteMold(UIID::PanelTheme, Mold("POP_UP", true));
  mgr->OpenView(UIID::PanelTheme, UIID::PanelHome);
  Deliver();
  ProbeView* first = View(UIID::PanelTheme);
  ASSERT_NE(first, nullptr);
  first->CloseUI();
  Seconds(0.2);  // the close animation
  Engine::SceneObject* object = first->sceneObject();
  // A parked screen counts as not open, although its object is alive and the pointer taken earlier
  // stays usable.
  EXPECT_EQ(mgr->GetViewById(UIID::PanelTheme), nullptr);
  EXPECT_FALSE(object->IsDestroyed());
  EXPECT_NE(object->Parent(), root) << "detached from the UI root";
  EXPECT_FALSE(object->activeInHierarchy()) << "a kept screen draws nothing and takes no clicks";
  EXPECT_FALSE(mgr->HasView(UIID::PanelTheme));

  RemoveMold(UIID::PanelTheme);  // a load would now fail
  // A parent other than the UI root: the kept screen must go where the new call puts it, not back
  // to where it was before.
  Engine::SceneObject* holder = runtime->CreateObject("Holder", root);
  holder->AddComponent<Engine::RectTransform>()->Stretch();
  Journal().clear();
  mgr->OpenView(UIID::PanelTheme, UIID::PanelGame, holder, UIParams{1});
  EXPECT_EQ(View(UIID::PanelTheme), first) << "re-opened at once, no load";
  EXPECT_EQ(object->Parent(), holder);
  EXPECT_TRUE(object->activeInHierarchy());
  EXPECT_EQ(first->fromId, UIID::PanelGame);
  // Init runs on each opening, not once per object, so a kept screen has to cope with being set up
  // again.
  EXPECT_EQ(first->inits, 2);
  // No frame has run since OpenView, so the scale is still exactly zero; the second child is the
  // one a pop-up scales.
  EXPECT_EQ(object->GetChild(1)->localScale.x, 0.0f) << "the open animation plays again";
  // Longer than the 0.3 s of the open animation, so its "Opened" entry is in the journal by now.
  Seconds(0.4);
  EXPECT_EQ(Journal(), (J{"Init PanelTheme +1", "OPENUI PanelTheme", "Opened PanelTheme"}));
  EXPECT_FLOAT_EQ(object->GetChild(1)->localScale.x, 1.0f);
  EXPECT_EQ(mgr->uichace.count(UIID::PanelTheme), 1u) << "the cache entry stays while it is open";
}

TEST_F(CacheTest, ACachedScreenKeepsItsListenersAndADestroyedOneLosesThem) {
  WriteMold(UIID::PanelTheme, Mold("NONE", true));
  WriteMold(UIID::PanelSettings, Mold("NONE", false));
  mgr->OpenView(UIID::PanelTheme, UIID::PanelHome);
  mgr->OpenView(UIID::PanelSettings, UIID::PanelHome);
  Deliver();
  int themeHeard = 0, settingsHeard = 0;
  View(UIID::PanelTheme)->RegisterObserver(Core::Mgr::EventName::REFRESHLANGUAGE, [&](const auto&) { ++themeHeard; });
  View(UIID::PanelSettings)->RegisterObserver(Core::Mgr::EventName::REFRESHLANGUAGE, [&](const auto&) { ++settingsHeard; });
  mgr->CloseViewById(UIID::PanelTheme);
  mgr->CloseViewById(UIID::PanelSettings);
  runtime->Tick();  // the destroyed one goes at the end of the frame
  Core::Mgr::EventMgr::Instance()->DispatchEvent(Core::Mgr::EventName::REFRESHLANGUAGE);
  // The parked screen still hears the event while it is inactive, so a kept screen's handlers must
  // work when it is not shown.
  EXPECT_EQ(themeHeard, 1);
  EXPECT_EQ(settingsHeard, 0);
}

TEST_F(CacheTest, APreloadedTemplateIsNotReadAgainWhenOpened) {
  WriteMold(UIID::PanelGame, Mold("NONE", false));
  bool ready = false;
  mgr->Preload(UIID::PanelGame, [&] { ready = true; });
  EXPECT_FALSE(ready);
  Deliver();
  EXPECT_TRUE(ready);
  EXPECT_EQ(mgr->GetViewById(UIID::PanelGame), nullptr) << "preloading shows nothing";
  EXPECT_EQ(root->ChildCount(), 0u);

  // With the file gone, the opening below can succeed only from the preloaded template.
  RemoveMold(UIID::PanelGame);
  mgr->OpenView(UIID::PanelGame, UIID::PanelHome);
  Deliver();
  ASSERT_NE(View(UIID::PanelGame), nullptr);
  EXPECT_EQ(catalogue->LoadedCount(), 0u) << "both holds on the template were given back";
}

TEST_F(CacheTest, PreloadReportsWhatItCannotLoad) {
  Engine::LogCapture log;
  std::vector<std::string> reasons;
  bool ready = false;
  mgr->Preload(UIID::PanelGame, [&] { ready = true; }, [&](const std::string& why) { reasons.push_back(why); });
  mgr->Preload(UIID::PanelRateBox, [&] { ready = true; }, [&](const std::string& why) { reasons.push_back(why); });
  Deliver();
  EXPECT_FALSE(ready);
  ASSERT_EQ(reasons.size(), 2u);
  // PanelRateBox was asked for second but is reported first: a missing table row is noticed
  // without a load, while PanelGame has to wait for its load to fail.
  EXPECT_EQ(reasons[0], "no row for screen PanelRateBox in the view table");
  EXPECT_EQ(reasons[1].rfind("the template of PanelGame could not be loaded (Interface/PanelGame.json", 0), 0u) << reasons[1];
}

}  // namespace
}  // namespace ViewMgrTest
