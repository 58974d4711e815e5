// The board in the space the game screen leaves it: in every window shape, every point of every
// line of the first level (its tip up, then gone), the second (its tip up, then gone) and a
// 30 × 60 board lies between the lowest edge of what shows at the top (bar, buttons, caption,
// hearts, progress row) and the highest edge of what shows at the bottom (the zoom bar, a tip
// while it is up), measured on the laid-out elements; a window resized or turned frames the
// board again, fitted and centred in its new free area, by the game screen alone and beside the
// desktop program's own resize handling.
#include <algorithm>
#include <limits>
#include <tuple>

#include "ArrowCore/DesktopPlay.h"
#include "Engine/render/Camera.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

struct Window {
  int width, height;
};
void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }
const Window kWindows[] = {{750, 1334}, {1080, 1920}, {540, 960}, {1080, 2400}, {900, 700}, {1280, 720}, {1920, 1080}};

struct LevelCase {
  int level;
  int guideStep;    // the tutorial step saved before the level starts
  const char* tip;  // the tip panel that shows on it, or none
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }
const LevelCase kLevels[] = {{1, 1, "Guide1"}, {2, 2, "Guide2"}, {999, 3, nullptr}};

// What sits at the top and at the bottom of the game screen.
const char* const kTopElements[] = {"TopBar",          "TopBar/BtnSettings", "TopBar/BtnHint", "TopBar/LevelText",
                                    "TopBar/Hearts1",  "TopBar/Hearts2",     "TopBar/Progress"};
const char* const kBottomElements[] = {"BottomBar", "BottomBar/ZoomOut", "BottomBar/ZoomIn", "BottomBar/Slider", "Guide1", "Guide2"};

struct Span {
  float top, bottom;  // screen pixels from the top
};

class FreeAreaFixture : public ScreensFixture {
protected:
  // Screen rows between the shown elements of the top and of the bottom.
  Span FreeArea() const {
    Span area{0, static_cast<float>(Engine::Screen::height())};
    for (const char* path : kTopElements)
      if (Shown(UIID::PanelGame, path)) {
        const Engine::Rect r = Find(UIID::PanelGame, path)->GetComponent<Engine::RectTransform>()->ScreenRect();
        area.top = std::max(area.top, r.y + r.height);
      }
    for (const char* path : kBottomElements)
      if (Shown(UIID::PanelGame, path)) area.bottom = std::min(area.bottom, Find(UIID::PanelGame, path)->GetComponent<Engine::RectTransform>()->ScreenRect().y);
    return area;
  }
  // Every point of every line is seen inside the free area, and inside the window's width.
  void ExpectBoardInFreeArea(const std::string& when) {
    const Span area = FreeArea();
    const float width = static_cast<float>(Engine::Screen::width());
    Engine::Camera* camera = Engine::Camera::Main(*runtime);
    size_t outside = 0, points = 0;
    for (auto* line : Game()->GetAllLines())
      for (Engine::Vector2 p : line->points) {
        const Engine::Vector2 s = camera->WorldToScreen(p);
        ++points;
        if (!(s.y > area.top && s.y < area.bottom && s.x > 0 && s.x < width)) {
          if (outside++ < 3)
            ADD_FAILURE() << when << ": a point of line " << line->sceneObject()->Id() << " at (" << s.x << ", " << s.y
                          << ") is outside the free area, rows " << area.top << " to " << area.bottom;
        }
      }
    EXPECT_GT(points, 0u) << when;
    EXPECT_EQ(outside, 0u) << when << ": " << outside << " of " << points << " points outside the free area";
  }
  // The screen box around the board's points.
  Engine::Rect BoardOnScreen() {
    Engine::Camera* camera = Engine::Camera::Main(*runtime);
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (auto* line : Game()->GetAllLines())
      for (Engine::Vector2 p : line->points) {
        const Engine::Vector2 s = camera->WorldToScreen(p);
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
      }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  void WaitForBoard() {
    ASSERT_TRUE(WaitFor([&] { return Game()->State() == ArrowCore::PlayState::Playing; }, 3000));
    Frames(10);
  }
};

class FreeAreaTest : public FreeAreaFixture, public ::testing::WithParamInterface<std::tuple<Window, LevelCase>> {
protected:
  Engine::PixelSize WindowSize() const override { return {std::get<0>(GetParam()).width, std::get<0>(GetParam()).height}; }
  void SeedRecords() override {
    Game::Datas::UserRunData record;
    record.level = std::get<1>(GetParam()).level;
    record.guideStep = std::get<1>(GetParam()).guideStep;
    store->SetString(Game::Datas::UserData::SaveKey, Game::Datas::WriteRecordJson(record));
  }
};

TEST_P(FreeAreaTest, EveryLinePointIsBetweenTheBarsWithTheTipUpAndGone) {
  const LevelCase& c = std::get<1>(GetParam());
  Open(UIID::PanelGame, UIID::PanelHome);
  WaitForBoard();
  ASSERT_EQ(Game()->CurrentLevel(), c.level);
  ASSERT_TRUE(Shown(UIID::PanelGame, "TopBar/Progress")) << "the progress row is part of the top";
  if (c.tip) {
    ASSERT_TRUE(Shown(UIID::PanelGame, c.tip));
  }
  ExpectBoardInFreeArea(c.tip ? "with the tip up" : "at the start");

  // A line nothing stands in front of, tapped: the tip goes with it.
  size_t free = 0;
  Plan(&free);
  ASSERT_LT(free, Game()->GetAllLines().size());
  ClickLine(free);
  ASSERT_TRUE(WaitFor([&] { return Idle(); }));
  Frames(10);
  if (c.tip) {
    ASSERT_FALSE(Shown(UIID::PanelGame, c.tip));
  }
  ExpectBoardInFreeArea(c.tip ? "with the tip gone" : "after a tap");
}

INSTANTIATE_TEST_SUITE_P(Windows, FreeAreaTest, ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::ValuesIn(kLevels)),
                         [](const auto& info) {
                           const Window w = std::get<0>(info.param);
                           return std::to_string(w.width) + "x" + std::to_string(w.height) + "_level" +
                                  std::to_string(std::get<1>(info.param).level);
                         });

class FreeAreaZoomTest : public FreeAreaFixture {
protected:
  Engine::PixelSize WindowSize() const override { return {1280, 720}; }  // the tip covers the board's rows here
};

// A wheel step with the first tip up hides the tip and opens the free area out: the player's zoom
// stays, the board is not framed again under the pointer.
TEST_F(FreeAreaZoomTest, TheTipGoingKeepsThePlayersZoom) {
  Open(UIID::PanelGame, UIID::PanelHome);
  WaitForBoard();
  ASSERT_TRUE(Shown(UIID::PanelGame, "Guide1"));
  const float bottomWithTip = FreeArea().bottom;
  long long frame = runtime->frameCount() + 1;
  input.MouseMove(frame, {640, 360});
  input.Wheel(frame + 1, {0, 1});
  Frames(10);
  ASSERT_FALSE(Shown(UIID::PanelGame, "Guide1")) << "the zoom hides the tip";
  ASSERT_GT(FreeArea().bottom, bottomWithTip) << "the free area reaches down to the zoom bar again";
  // The zoom against the board's framing: back at the framing would be 1.
  const ArrowCore::CameraController& camera = *Game()->cameraController;
  EXPECT_LT(camera.OrthographicSize() / camera.defaultOrthoSize, 0.95f) << "the wheel's zoom was undone";
}

struct ResizeCase {
  Window from, to;
  bool desktop;  // the desktop program's keys and resize handling in the scene as well
};
void PrintTo(const ResizeCase& c, std::ostream* os) {
  *os << c.from.width << "x" << c.from.height << " to " << c.to.width << "x" << c.to.height << (c.desktop ? " desktop" : "");
}

class FreeAreaResizeTest : public FreeAreaFixture, public ::testing::WithParamInterface<ResizeCase> {
protected:
  Engine::PixelSize WindowSize() const override { return {GetParam().from.width, GetParam().from.height}; }
  void SeedRecords() override {
    Game::Datas::UserRunData record;
    record.level = 3;  // no tip: the free area is the bars'
    record.guideStep = 3;
    store->SetString(Game::Datas::UserData::SaveKey, Game::Datas::WriteRecordJson(record));
  }
};

// After the window changes, the board is fitted to the new free area (it touches neither bar and
// its middle is the area's middle, across and down), whatever the zoom was before.
TEST_P(FreeAreaResizeTest, AResizeFramesTheBoardAgainInTheNewFreeArea) {
  if (GetParam().desktop) runtime->CreateObject("DesktopPlay")->AddComponent<ArrowCore::DesktopPlay>();
  Open(UIID::PanelGame, UIID::PanelHome);
  WaitForBoard();
  Game()->cameraController->ApplyZoom(Game()->cameraController->OrthographicSize() * 0.8f);  // the player zoomed in
  Frames(30);
  Engine::Screen::SetSize({GetParam().to.width, GetParam().to.height});
  Frames(3);
  ExpectBoardInFreeArea("after the resize");
  const Span area = FreeArea();
  const Engine::Rect board = BoardOnScreen();
  EXPECT_NEAR(board.x + board.width / 2, static_cast<float>(Engine::Screen::width()) / 2, 1.5f) << "centred across";
  EXPECT_NEAR(board.y + board.height / 2, (area.top + area.bottom) / 2, 1.5f) << "centred between the bars";
}

INSTANTIATE_TEST_SUITE_P(Windows, FreeAreaResizeTest,
                         ::testing::Values(ResizeCase{{750, 1334}, {1280, 720}, false}, ResizeCase{{1280, 720}, {750, 1334}, false},
                                           ResizeCase{{540, 960}, {1080, 1920}, false}, ResizeCase{{900, 700}, {1920, 1080}, false},
                                           ResizeCase{{750, 1334}, {1280, 720}, true}, ResizeCase{{1280, 720}, {540, 960}, true}),
                         [](const auto& info) {
                           const ResizeCase& c = info.param;
                           return std::to_string(c.from.width) + "x" + std::to_string(c.from.height) + "_to_" +
                                  std::to_string(c.to.width) + "x" + std::to_string(c.to.height) + (c.desktop ? "_desktop" : "");
                         });

}  // namespace
}  // namespace ScreensTest
