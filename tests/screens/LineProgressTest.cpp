// The level's progress on the game screen, watched as a player clears level 1 line by line: the
// count and the bar go from none to all, in the interface language, inside the top bar and above
// every line of the board, whatever the window's shape.
#include <string>
#include <tuple>

#include "ArrowCore/LineController.h"
#include "Engine/render/Camera.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

struct ProgressCase {
  Engine::PixelSize window;
  const char* language;
  const char* format;  // the count as that language writes it, {0} cleared of {1}
};

class LineProgressTest : public ScreensFixture, public ::testing::WithParamInterface<ProgressCase> {
protected:
  Engine::PixelSize WindowSize() const override { return GetParam().window; }

  std::string Expected(size_t cleared, size_t all) const {
    std::string text = GetParam().format;
    text.replace(text.find("{0}"), 3, std::to_string(cleared));
    text.replace(text.find("{1}"), 3, std::to_string(all));
    return text;
  }
  // The bar's filled part as a share of its track.
  float Filled() {
    const float fill = Find(UIID::PanelGame, "TopBar/Progress/Fill Area/Fill")->GetComponent<Engine::RectTransform>()->ScreenRect().width;
    const float track = Find(UIID::PanelGame, "TopBar/Progress/Track")->GetComponent<Engine::RectTransform>()->ScreenRect().width;
    return fill / track;
  }
  // No point of any line is drawn above the progress row's lower edge.
  void ExpectBoardBelowTheRow() {
    const Engine::Rect row = Find(UIID::PanelGame, "TopBar/Progress")->GetComponent<Engine::RectTransform>()->ScreenRect();
    EXPECT_LE(row.y + row.height, Game()->cameraController->topUIHeight + 1) << "the row is inside the top bar";
    Engine::Camera* camera = Engine::Camera::Main(*runtime);
    for (auto* line : Game()->GetAllLines())
      for (Engine::Vector2 p : line->points)
        EXPECT_GT(camera->WorldToScreen(p).y, row.y + row.height) << "a point of line " << line->sceneObject()->Id();
  }
};

TEST_P(LineProgressTest, TheCountGoesFromNoneToAllAsEachLineLeaves) {
  UseLanguage(GetParam().language);
  Open(UIID::PanelGame, UIID::PanelHome);
  ASSERT_TRUE(WaitFor([&] { return Game()->State() == ArrowCore::PlayState::Playing; }));
  Frames(2);
  const size_t all = Game()->GetAllLines().size();
  ASSERT_GT(all, 1u);
  ASSERT_TRUE(Shown(UIID::PanelGame, "TopBar/Progress"));
  EXPECT_EQ(TextOf(UIID::PanelGame, "TopBar/Progress/Count"), Expected(0, all));
  EXPECT_NEAR(Filled(), 0, 0.01);
  ExpectBoardBelowTheRow();

  for (size_t cleared = 1; cleared <= all; ++cleared) {
    ASSERT_TRUE(WaitFor([&] { return Idle(); }));
    size_t free = 0;
    std::vector<ArrowCore::PlanLine> plan = Plan(&free);
    ASSERT_LT(free, plan.size());
    ClickLine(free);
    ASSERT_TRUE(WaitFor([&] { return Game()->GetAllLines().size() == all - cleared; }));
    Frames(1);
    EXPECT_EQ(TextOf(UIID::PanelGame, "TopBar/Progress/Count"), Expected(cleared, all));
    EXPECT_NEAR(Filled(), static_cast<float>(cleared) / static_cast<float>(all), 0.01);
  }
  EXPECT_EQ(Game()->State(), ArrowCore::PlayState::Won);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LineProgressTest,
    ::testing::Values(ProgressCase{{750, 1334}, "en", "{0} / {1} lines"}, ProgressCase{{1280, 720}, "en", "{0} / {1} lines"},
                      ProgressCase{{540, 960}, "ja", "{0} / {1} 本"}, ProgressCase{{900, 700}, "ko", "{0} / {1}줄"}),
    [](const auto& info) {
      return std::to_string(info.param.window.width) + "x" + std::to_string(info.param.window.height) + "_" +
             std::string(info.param.language);
    });

}  // namespace
}  // namespace ScreensTest
