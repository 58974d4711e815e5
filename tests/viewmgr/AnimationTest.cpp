// Open and close animations: pop-up from scale zero with its completion, slide-up without one.
#include "Engine/ui/RectTransform.h"
#include "ViewMgrFixture.h"

namespace ViewMgrTest {
namespace {

using J = std::vector<std::string>;

class AnimationTest : public ViewMgrFixture {};

TEST_F(AnimationTest, PopUpOvershootsSettlesAndReportsOnceAfterAboutThreeTenths) {
  WriteMold(UIID::PanelVictory, Mold("POP_UP", false));
  mgr->OpenView(UIID::PanelVictory, UIID::PanelGame);
  Deliver();
  // The screen was shown in the frame Deliver ran, whose tween step already moved it by 1/60 s.
  Engine::SceneObject* panel = View(UIID::PanelVictory)->sceneObject()->GetChild(1);
  EXPECT_GT(panel->localScale.x, 0.0f);
  EXPECT_LT(panel->localScale.x, 0.2f) << "starts from scale zero";
  runtime->RunFrames(11);  // 0.2 s
  EXPECT_NEAR(panel->localScale.x, 1.05f, 1e-4f);
  runtime->RunFrames(5);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Opened PanelVictory"), 0);
  runtime->RunFrames(1);  // 0.3 s
  EXPECT_FLOAT_EQ(panel->localScale.x, 1.0f);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Opened PanelVictory"), 1);
  Seconds(1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Opened PanelVictory"), 1);

  View(UIID::PanelVictory)->CloseUI(UIParams{std::string("x")});
  Seconds(0.05);
  EXPECT_GT(panel->localScale.x, 0.0f);
  EXPECT_LT(panel->localScale.x, 1.0f);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "CLOSEUI x"), 0) << "announced when the animation ends";
  Seconds(0.1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "CLOSEUI x"), 1);
}

TEST_F(AnimationTest, SlideUpComesFromBelowAndNeverReportsCompletion) {
  WriteMold(UIID::PanelSettings, Mold("SLICE_UP", true));  // kept, so it can be looked at after closing
  mgr->OpenView(UIID::PanelSettings, UIID::PanelHome);
  Deliver();
  auto* first = View(UIID::PanelSettings)->sceneObject()->GetChild(0)->GetComponent<Engine::RectTransform>();
  EXPECT_LT(first->anchoredPosition.y, -400) << "starts 650 below";
  runtime->RunFrames(5);  // 0.1 s
  EXPECT_NEAR(first->anchoredPosition.y, 10, 1e-3f);
  runtime->RunFrames(6);
  EXPECT_FLOAT_EQ(first->anchoredPosition.y, 0);
  Seconds(1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Opened PanelSettings"), 0);

  mgr->CloseViewById(UIID::PanelSettings);
  Seconds(0.12);
  EXPECT_FLOAT_EQ(first->anchoredPosition.y, -650);
}

TEST_F(AnimationTest, ReopeningAKeptScreenDuringItsCloseKeepsItOpen) {
  WriteMold(UIID::PanelTheme, Mold("POP_UP", true));
  mgr->OpenView(UIID::PanelTheme, UIID::PanelHome);
  Deliver();
  Seconds(0.4);
  ProbeView* view = View(UIID::PanelTheme);
  view->CloseUI();
  Seconds(0.2);  // closed and kept
  mgr->OpenView(UIID::PanelTheme, UIID::PanelHome);
  Seconds(0.4);
  view->CloseUI();
  Seconds(0.05);  // half way through the close...
  Journal().clear();
  mgr->OpenView(UIID::PanelTheme, UIID::PanelHome);  // ...it is asked for again, from the cache
  Seconds(0.5);
  EXPECT_EQ(View(UIID::PanelTheme), view);
  EXPECT_TRUE(view->sceneObject()->activeInHierarchy()) << "the interrupted close must not park it";
  EXPECT_EQ(view->sceneObject()->Parent(), root);
  EXPECT_FLOAT_EQ(view->sceneObject()->GetChild(1)->localScale.x, 1.0f);
  EXPECT_EQ(Journal(), (J{"Init PanelTheme", "OPENUI PanelTheme", "Opened PanelTheme"}));
}

}  // namespace
}  // namespace ViewMgrTest
