// The tutorial's tip panel in a short window: the board is framed above it, so no line of
// level 1 (nor the one the hand points at) sits under the tip, whatever the window's shape.
#include "ArrowCore/LineController.h"
#include "Engine/render/Camera.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

class TipClearanceTest : public ScreensFixture, public ::testing::WithParamInterface<Engine::PixelSize> {
protected:
  Engine::PixelSize WindowSize() const override { return GetParam(); }
};

TEST_P(TipClearanceTest, NoLineOfTheFirstLevelIsUnderTheTip) {
  Open(UIID::PanelGame, UIID::PanelHome);
  ASSERT_TRUE(WaitFor([&] { return Game()->State() == ArrowCore::PlayState::Playing; }));
  Frames(10);
  ASSERT_TRUE(Shown(UIID::PanelGame, "Guide1"));
  const Engine::Rect tip = Find(UIID::PanelGame, "Guide1")->GetComponent<Engine::RectTransform>()->ScreenRect();
  Engine::Camera* camera = Engine::Camera::Main(*runtime);
  for (auto* line : Game()->GetAllLines())
    for (Engine::Vector2 p : line->points) {
      const Engine::Vector2 screen = camera->WorldToScreen(p);
      EXPECT_LT(screen.y, tip.y) << "a point of line " << line->sceneObject()->Id() << " is under the tip";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TipClearanceTest,
                         ::testing::Values(Engine::PixelSize{900, 700}, Engine::PixelSize{1280, 720}, Engine::PixelSize{750, 1334},
                                           Engine::PixelSize{540, 960}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace ScreensTest
