// Every screen opens from its template and closes again, in both themes: nothing is missing from
// a template (no warning), its colours follow the theme, and nothing it made is left behind.
#include "Engine/ui/Image.h"
#include "Game/ui/PanelNotice.h"
#include "Game/ui/UiTheme.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

struct ScreenCase {
  UIID id;
  UIID from;
  bool closesItself;  // the toast and tip go after two seconds
};

const ScreenCase kScreens[] = {
    {UIID::PanelSettings, UIID::PanelGame, false}, {UIID::PanelSettings, UIID::PanelHome, false},
    {UIID::PanelVictory, UIID::PanelGame, false},  {UIID::PanelDefeat, UIID::PanelGame, false},
    {UIID::PanelTheme, UIID::PanelHome, false},    {UIID::PanelEnergy, UIID::PanelHome, false},
    {UIID::PanelRateBox, UIID::PanelHome, false},  {UIID::PanelToast, UIID::UINone, true},
    {UIID::UITips, UIID::UINone, true},            {UIID::PanelHome, UIID::UINone, false},
    {UIID::PanelGame, UIID::PanelHome, false},     {UIID::PanelNotice, UIID::PanelGame, false},
};

class LifecycleTest : public ScreensFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LifecycleTest, EveryScreenOpensAndClosesCleanly) {
  User()->SetTheme(GetParam());
  Frames(2);
  size_t baseline = runtime->ObjectCount();
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(UIIDName(c.id) + " from " + UIIDName(c.from));
    Engine::LogCapture log;
    UIParams list;
    if (c.id == UIID::PanelVictory || c.id == UIID::PanelDefeat) list.emplace_back(Core::Base::UIAction([] {}));
    if (c.closesItself) list.emplace_back(std::string("No Ad"));
    if (c.id == UIID::PanelNotice)
      list = PanelNotice::Params(PanelNotice::CannotLoadTitleId, PanelNotice::CannotLoadMessageId, 5, [] {});
    BaseUI* view = Open(c.id, c.from, list);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TypeName(), c.id == UIID::UITips ? "PanelToast" : UIIDName(c.id));
    Frames(30);  // pictures arrive
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);

    // Every themed graphic on show wears its colour of the saved theme (hidden ones take it when
    // they are first shown).
    std::vector<UiTheme::ThemeColor*> tints;
    view->sceneObject()->GetComponentsInChildren(tints);
    EXPECT_FALSE(tints.empty());
    for (auto* tint : tints) {
      if (!tint->sceneObject()->activeInHierarchy()) continue;
      auto* graphic = tint->GetComponent<Engine::Graphic>();
      ASSERT_NE(graphic, nullptr) << tint->sceneObject()->GetName();
      Engine::Color want = UiTheme::Of(tint->role, GetParam() == 2);
      want.a *= tint->alpha;
      EXPECT_EQ(graphic->color.ToHex() + std::to_string(graphic->color.a), want.ToHex() + std::to_string(want.a))
          << tint->sceneObject()->GetName();
    }

    if (c.closesItself) {
      Seconds(2.5);
    } else {
      if (c.id == UIID::PanelGame) Game()->ClearGame();
      view->CloseUI();
      Frames(20);
    }
    EXPECT_FALSE(IsOpen(c.id));
    Frames(2);
    EXPECT_EQ(runtime->ObjectCount(), baseline) << "every object of the screen is gone";
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, LifecycleTest, ::testing::Values(1, 2), [](const auto& info) {
  return info.param == 1 ? std::string("Light") : std::string("Dark");
});

}  // namespace
}  // namespace ScreensTest
