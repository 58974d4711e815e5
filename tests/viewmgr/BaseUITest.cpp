// What a screen gets from its base: closing, pictures kept only while it stays, one listener per
// event, timers and listeners that end with it, and template links.
#include "Core/Utils/IScheduler.h"
#include "Engine/render/Screenshot.h"
#include "Engine/ui/TextLabel.h"
#include "ViewMgrFixture.h"

namespace ViewMgrTest {
namespace {

using Core::Mgr::EventName;

// Opens probe screens from small templates it writes itself and follows what a screen holds
// (pictures, listeners, timers, links) up to and past its closing. PanelTheme is written as a kept
// screen and PanelSettings as one that is destroyed, so a test picks its ending by picking the id.
// A load finishes only in Deliver, and a destroyed screen goes at the end of a frame, so each
// check of what was released comes after a frame has run. The last test needs no screen and reads
// parameter lists directly.
class BaseUITest : public ViewMgrFixture {
protected:
  void SetUp() override {
    ViewMgrFixture::SetUp();
    WriteMold(UIID::PanelTheme, Mold("NONE", true));
    WriteMold(UIID::PanelSettings, Mold("NONE", false));
  }
  // Deliver must stand between the two calls: the template arrives there, and before it there is
  // no screen for View to find.
  ProbeView* Open(UIID id) {
    mgr->OpenView(id, UIID::PanelHome);
    Deliver();
    return View(id);
  }
  // A 2 × 2 picture in Sprites/ of the scratch root.
  void WritePicture(const std::string& name) {
    std::filesystem::create_directories(dir.path() / "Sprites");
    // Four bytes for each of the 2 × 2 pixels, 16 in all; SavePng is told the same size.
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // A fatal assertion in a helper returns from the helper only. The failure is recorded here,
    // but the calling test runs on without its picture.
    ASSERT_TRUE(Engine::SavePng((dir.path() / "Sprites" / name).string(), {2, 2}, rgba));
  }
  void Dispatch(EventName name) { Core::Mgr::EventMgr::Instance()->DispatchEvent(name); }
};

TEST_F(BaseUITest, APictureIsHandedOverOnlyWhileTheScreenHasNotAskedToClose) {
  WritePicture("dot.png");
  ProbeView* view = Open(UIID::PanelTheme);
  int handed = 0;
  view->LoadImage(Core::Configs::IGameBundle::Sprites, "/dot.png", [&](auto sprite) {
    ++handed;
    EXPECT_EQ(sprite->width(), 2);
  });
  Deliver();
  EXPECT_EQ(handed, 1);
  EXPECT_EQ(view->caches.size(), 1u);

  // Requested while the screen is open but delivered after it has asked to close: the callback is
  // not run and the picture does not join caches, so both counts stay at 1.
  view->LoadImage(Core::Configs::IGameBundle::Sprites, "/dot.png", [&](auto) { ++handed; });
  view->CloseUI();
  Deliver();
  EXPECT_EQ(handed, 1) << "arrived after CloseUI";
  EXPECT_EQ(view->caches.size(), 1u);

  // Open again from the cache: the screen still counts as having asked to close.
  mgr->OpenView(UIID::PanelTheme, UIID::PanelHome);
  view->LoadImage(Core::Configs::IGameBundle::Sprites, "/dot.png", [&](auto) { ++handed; });
  Deliver();
  EXPECT_EQ(handed, 1);
}

TEST_F(BaseUITest, PicturesAreGivenBackWhenTheScreenIsDestroyed) {
  WritePicture("dot.png");
  ProbeView* view = Open(UIID::PanelSettings);
  // With no callback the picture is still put in caches, so the screen holds it until it is
  // destroyed.
  view->LoadImage(Core::Configs::IGameBundle::Sprites, "/dot.png", nullptr);
  Deliver();
  ASSERT_EQ(view->caches.size(), 1u);
  // The one loaded asset is the picture; the template the screen was made from has already been
  // given back.
  EXPECT_EQ(catalogue->LoadedCount(), 1u);
  view->CloseUI();
  runtime->Tick();
  EXPECT_EQ(catalogue->LoadedCount(), 0u);
}

TEST_F(BaseUITest, OneListenerPerEventNameAndNoneAfterDestruction) {
  ProbeView* view = Open(UIID::PanelSettings);
  std::vector<std::string> heard;
  view->RegisterObserver(EventName::ShowGuide, [&](const auto&) { heard.push_back("first"); });
  // Same event name as the line before, so this handler replaces the first one; a single ShowGuide
  // is then heard as "second" alone.
  view->RegisterObserver(EventName::ShowGuide, [&](const auto&) { heard.push_back("second"); });
  view->RegisterObserver(EventName::RefreshEnergy, [&](const auto&) { heard.push_back("energy"); });
  Dispatch(EventName::ShowGuide);
  Dispatch(EventName::RefreshEnergy);
  EXPECT_EQ(heard, (std::vector<std::string>{"second", "energy"}));
  view->CloseUI();
  runtime->Tick();
  heard.clear();
  Dispatch(EventName::ShowGuide);
  Dispatch(EventName::RefreshEnergy);
  EXPECT_TRUE(heard.empty());
}

TEST_F(BaseUITest, NotifyObserverSendsWithTheScreenAsSender) {
  ProbeView* view = Open(UIID::PanelSettings);
  BaseUI* sender = nullptr;
  // Kept in a variable because the removal below needs the same handler. It captures a local by
  // reference, so it must be off the shared manager before the test returns.
  Core::Mgr::EventHandler handler([&](const Core::Mgr::UEvent& evt) {
    // The sender is the first entry of the target list. The cast matches the exact stored type, so
    // it finds a BaseUI* but would yield null for a ProbeView*.
    if (!evt.target.empty())
      if (auto* s = std::any_cast<BaseUI*>(&evt.target[0])) sender = *s;
  });
  Core::Mgr::EventMgr::Instance()->AddEventListener(EventName::RefreshDragSpeed, handler);
  view->NotifyObserver(EventName::RefreshDragSpeed);
  Core::Mgr::EventMgr::Instance()->RemoveEventListener(EventName::RefreshDragSpeed, handler);
  EXPECT_EQ(sender, view);
}

TEST_F(BaseUITest, TimersStopWithTheScreen) {
  ProbeView* view = Open(UIID::PanelSettings);
  int once = 0, repeated = 0;
  view->ScheduleOnce([&] { ++once; }, 0.5f);
  view->Schedule([&] { ++repeated; }, 0.25f, 99);
  // The repeating timer fires at 0.25 s and 0.5 s and is next due at 0.75 s, hence two runs; the
  // single one fires at 0.5 s.
  Seconds(0.6);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 2);
  view->ScheduleOnce([&] { ++once; }, 0.5f);
  view->CloseUI();
  // Long enough for the new 0.5 s timer and several more turns of the repeating one, so unchanged
  // counts mean that both were stopped.
  Seconds(1);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 2);
  EXPECT_EQ(Core::Utils::IScheduler::Instance()->ScheduledCount(), 0u);
}

TEST_F(BaseUITest, LinksFindTheirObjectsAndMissingOnesAreReportedOnce) {
  // One link of each kind: 'title' leads to an object with a text, 'gone' to a path that does not
  // exist, 'plain' to an object without a text. 'never', asked for below, is in no link at all.
  WriteMold(UIID::PanelVictory, R"({"name": "V", "components": [{"type": "canvas"},
      {"type": "ProbeView", "links": {"title": "Panel/Title", "gone": "Panel/Nothing", "plain": "Panel"}}],
    "children": [{"name": "Mask"}, {"name": "Panel", "children": [{"name": "Title", "components": [{"type": "text"}]}]}]})");
  ProbeView* view = Open(UIID::PanelVictory);
  ASSERT_NE(view, nullptr);
  Engine::LogCapture log;
  EXPECT_NE(view->Link<Engine::TextLabel>("title"), nullptr);
  EXPECT_EQ(view->Link<Engine::TextLabel>("gone"), nullptr);
  EXPECT_EQ(view->Link<Engine::TextLabel>("gone"), nullptr);
  EXPECT_EQ(view->Link<Engine::TextLabel>("never"), nullptr);
  EXPECT_EQ(view->Link<Engine::TextLabel>("plain"), nullptr);
  auto warnings = log.Lines(Engine::LogLevel::Warning);
  // Four lookups returned null, but 'gone' was asked for twice and is reported once, which leaves
  // three lines.
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0].text, "PanelVictory: 'gone' points at nothing ('Panel/Nothing'); the screen is shown without it");
  EXPECT_EQ(warnings[1].text, "PanelVictory: 'never' is not linked in the template; the screen is shown without it");
  EXPECT_EQ(warnings[2].text.rfind("PanelVictory: 'plain' has no ", 0), 0u);
}

TEST(UIParamsTest, ActionsAndTextsAreReadOnlyWhenTheyAreThere) {
  int ran = 0;
  UIParams list{Core::Base::UIAction([&] { ++ran; }), std::string("No Ad"), 7, "literal"};
  ASSERT_TRUE(Core::Base::ActionParam(list, 0));
  Core::Base::ActionParam(list, 0)();
  EXPECT_EQ(ran, 1);
  // An entry of another kind and an index past the four entries are treated alike: the result is
  // an empty action that tests false, so callers must test it before calling it.
  EXPECT_FALSE(Core::Base::ActionParam(list, 1));
  EXPECT_FALSE(Core::Base::ActionParam(list, 9));
  EXPECT_FALSE(Core::Base::ActionParam({}, 0));
  EXPECT_EQ(Core::Base::TextParam(list, 1).value_or("?"), "No Ad");
  // This entry was put in as a bare literal, not a std::string as at index 1, and both read as
  // text. The number at index 2 is not converted.
  EXPECT_EQ(Core::Base::TextParam(list, 3).value_or("?"), "literal");
  EXPECT_FALSE(Core::Base::TextParam(list, 2));
}

}  // namespace
}  // namespace ViewMgrTest
