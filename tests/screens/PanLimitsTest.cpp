// The board dragged with the mouse as far as it goes, at the framing zoom and with the zoom slider
// dragged to its closest end: it never goes under the top bar or the zoom bar while it fits between
// them, and when it is larger than that area each of its edges can still be brought into it.
#include "ArrowCore/LineController.h"
#include "Engine/render/Camera.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

class PanLimitsTest : public ScreensFixture {
protected:
  void SeedRecords() override {
    Game::Datas::UserRunData record;
    record.guideStep = 3;  // no tutorial hint over the board
    store->SetString(Game::Datas::UserData::SaveKey, Game::Datas::WriteRecordJson(record));
  }
  Engine::Rect RectOf(const std::string& path) const {
    return Find(UIID::PanelGame, path)->GetComponent<Engine::RectTransform>()->ScreenRect();
  }
  // A press at `from`, moved to `to` over ten frames, released there.
  void Drag(Engine::Vector2 from, Engine::Vector2 to) {
    long long frame = runtime->frameCount() + 1;
    input.MouseDown(frame, from);
    for (int i = 1; i <= 10; ++i) input.MouseMove(frame + i, from + (to - from) * (static_cast<float>(i) / 10));
    input.MouseUp(frame + 11, to);
    Frames(13);
  }
  // The screen rectangle of every point of every line (x, y = top left, y down).
  Engine::Rect BoardOnScreen() const {
    auto* camera = Engine::Camera::Main(*runtime);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto* line : board.game->GetAllLines())
      for (const Engine::Vector2& p : line->points) {
        Engine::Vector2 s = camera->WorldToScreen(p);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
      }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

TEST_F(PanLimitsTest, TheBoardStaysClearOfTheBarsOrCanBeBroughtOutFromUnderThem) {
  for (int level : {1, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    User()->AddLevel(level - User()->GetLevel());
    if (!IsOpen(UIID::PanelGame)) Open(UIID::PanelGame, UIID::PanelHome);
    else Game()->NextLevel(level);
    for (int i = 0; i < 600 && Game()->State() != ArrowCore::PlayState::Playing; ++i) Frames(1);
    ASSERT_EQ(Game()->State(), ArrowCore::PlayState::Playing);
    Frames(30);

    const Engine::Rect top = RectOf("TopBar"), bottom = RectOf("BottomBar");
    const float freeTop = top.y + top.height, freeBottom = bottom.y;
    const float width = static_cast<float>(Engine::Screen::width());
    const Engine::Vector2 middle{width / 2, (freeTop + freeBottom) / 2};
    for (bool closest : {false, true}) {
      SCOPED_TRACE(closest ? "zoom slider at its closest end" : "framing zoom");
      if (closest) {
        const Engine::Rect handle = RectOf("BottomBar/Slider/Handle Area/Handle");
        const Engine::Rect track = RectOf("BottomBar/Slider");
        const float y = handle.y + handle.height / 2;
        Drag({handle.x + handle.width / 2, y}, {track.x + track.width + 40, y});
        ASSERT_NEAR(Game()->cameraController->OrthographicSize(), Game()->cameraController->GetEffectiveMinOrtho(), 1e-3);
      }
      const Engine::Rect framed = BoardOnScreen();
      const bool fitsHeight = framed.height <= freeBottom - freeTop, fitsWidth = framed.width <= width;
      struct Push {
        const char* name;
        Engine::Vector2 by;
      };
      const Push pushes[] = {{"up", {0, -300}}, {"down", {0, 300}}, {"left", {-300, 0}}, {"right", {300, 0}}};
      for (const Push& push : pushes) {
        SCOPED_TRACE(std::string("dragged ") + push.name);
        for (int i = 0; i < 6; ++i) Drag(middle, middle + push.by);
        Frames(60);  // the camera settles on its target
        const Engine::Rect b = BoardOnScreen();
        // The edge that follows the drag out of the far bar can always be brought into view...
        if (push.by.y < 0) {
          EXPECT_LE(b.y + b.height, freeBottom) << "the board's bottom cannot come out from under the zoom bar";
        }
        if (push.by.y > 0) {
          EXPECT_GE(b.y, freeTop) << "the board's top cannot come out from under the top bar";
        }
        if (push.by.x < 0) {
          EXPECT_LE(b.x + b.width, width);
        }
        if (push.by.x > 0) {
          EXPECT_GE(b.x, 0);
        }
        // ...and the edge that goes first stays clear of the bar it heads for when the board fits.
        if (push.by.y < 0 && fitsHeight) {
          EXPECT_GE(b.y, freeTop) << "pushed under the top bar";
        }
        if (push.by.y > 0 && fitsHeight) {
          EXPECT_LE(b.y + b.height, freeBottom) << "pushed under the zoom bar";
        }
        if (push.by.x < 0 && fitsWidth) {
          EXPECT_GE(b.x, 0) << "pushed off the left edge";
        }
        if (push.by.x > 0 && fitsWidth) {
          EXPECT_LE(b.x + b.width, width) << "pushed off the right edge";
        }
      }
    }
  }
}

}  // namespace
}  // namespace ScreensTest
