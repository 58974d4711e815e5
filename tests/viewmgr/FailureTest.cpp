// Templates that cannot be loaded or made: one clear line, no screen, the game goes on, and the
// screen can be asked for again once its template is fine.
#include "ViewMgrFixture.h"

namespace ViewMgrTest {
namespace {

// Hands the manager templates that break at different stages and checks both the logged line and
// what is left behind. Every broken one must leave no view, no pending opening, no child under the
// root and an empty journal, and since the cases share one screen id, each also shows that the
// failure before it blocks nothing. The last two tests use templates that merely lack a part,
// which open with a warning.
class FailureTest : public ViewMgrFixture {
protected:
  // Compares only the start of each error line, since details such as the loader's reason follow
  // it, and accepts a match on any captured line.
  bool ErrorStartsWith(const Engine::LogCapture& log, const std::string& prefix) const {
    for (const auto& line : log.Lines(Engine::LogLevel::Error))
      if (line.text.rfind(prefix, 0) == 0) return true;
    return false;
  }
};

struct BadMold {
  const char* what;
  const char* text;  // null: no file at all
  const char* errorPrefix;
};

TEST_F(FailureTest, ABadTemplateOpensNothingAndLogsTheScreen) {
  // In order of how far each gets: the first two fail while loading, the next two load but cannot
  // be made into objects, and the last is made but has no screen on its root.
  const BadMold cases[] = {
      {"missing file", nullptr, "UIMgr: screen PanelSettings not opened: its template could not be loaded (Interface/PanelSettings.json"},
      {"not JSON", "{\"name\": \"S\", ", "UIMgr: screen PanelSettings not opened: its template could not be loaded (Interface/PanelSettings.json"},
      {"field of the wrong kind", R"({"name": "S", "components": [{"type": "canvas", "sortingOrder": "high"}, {"type": "ProbeView"}]})",
       "UIMgr: screen PanelSettings not opened: its template could not be made"},
      {"bad animation kind", R"({"name": "S", "components": [{"type": "canvas"}, {"type": "ProbeView", "popAni": "SPIN"}]})",
       "UIMgr: screen PanelSettings not opened: its template could not be made"},
      {"no screen component", R"({"name": "S", "components": [{"type": "canvas"}]})",
       "UIMgr: screen PanelSettings not opened: its template has no screen component on its root"},
  };
  for (const BadMold& bad : cases) {
    SCOPED_TRACE(bad.what);
    if (bad.text)
      WriteMold(UIID::PanelSettings, bad.text);
    else
      RemoveMold(UIID::PanelSettings);
    // A new capture for each case. The first two expect the same text, so a shared one would let
    // the first error satisfy the second case.
    Engine::LogCapture log;
    Journal().clear();
    mgr->OpenView(UIID::PanelSettings, UIID::PanelHome);
    Deliver();
    // Objects destroyed during the failed opening go at the end of a frame, so one more runs
    // before the root's children are counted.
    runtime->Tick();
    EXPECT_TRUE(ErrorStartsWith(log, bad.errorPrefix));
    EXPECT_EQ(mgr->GetViewById(UIID::PanelSettings), nullptr);
    EXPECT_FALSE(mgr->IsOpening(UIID::PanelSettings)) << "the screen can be asked for again";
    EXPECT_EQ(root->ChildCount(), 0u) << "nothing half-made is left";
    EXPECT_EQ(Journal(), std::vector<std::string>{}) << "no OPENUI";
  }
  // Same manager and same id after five failures: a good template now opens normally.
  WriteMold(UIID::PanelSettings, Mold("NONE", false));
  mgr->OpenView(UIID::PanelSettings, UIID::PanelHome);
  Deliver();
  EXPECT_NE(mgr->GetViewById(UIID::PanelSettings), nullptr);
}

TEST_F(FailureTest, ATemplateWithoutACanvasGetsOne) {
  Engine::LogCapture log;
  // Only the probe component is named here, so whatever canvas the screen ends up with was added
  // while opening it.
  WriteMold(UIID::PanelTheme, R"({"name": "T", "components": [{"type": "ProbeView"}]})");
  mgr->OpenView(UIID::PanelTheme, UIID::PanelHome);
  Deliver();
  ASSERT_NE(View(UIID::PanelTheme), nullptr);
  EXPECT_EQ(Order(UIID::PanelTheme), 100);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "UIMgr: the template of PanelTheme has no canvas on its root; one was added"));
}

TEST_F(FailureTest, AnimationsWithoutTheChildTheyMoveStillOpenAndClose) {
  Engine::LogCapture log;
  // A pop-up scales the second child of the root, and this template has no children at all.
  WriteMold(UIID::PanelVictory, R"({"name": "V", "components": [{"type": "canvas"}, {"type": "ProbeView", "popAni": "POP_UP"}]})");
  mgr->OpenView(UIID::PanelVictory, UIID::PanelGame);
  Deliver();
  ASSERT_NE(View(UIID::PanelVictory), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "UIMgr: PanelVictory pops up but has no second child to scale"));
  Journal().clear();
  mgr->CloseViewById(UIID::PanelVictory, UIParams{std::string("done")});
  // No frame runs between the close and this check: with nothing to animate, CLOSEUI is announced
  // at once, whereas a complete pop-up announces it when its animation ends.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"BeforeClose PanelVictory", "CLOSEUI done"}));
}

}  // namespace
}  // namespace ViewMgrTest
