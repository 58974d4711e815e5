// The desktop keys and the re-framing on a new screen size, on the board scene and the fixed clock.
#include <gtest/gtest.h>

#include "ArrowCore/DesktopPlay.h"
#include "ArrowCore/LineHint.h"
#include "Engine/input/ScriptedInputSource.h"
#include "play/PlayFixture.h"

namespace {

using ArrowCore::DesktopPlay;
using Engine::KeyCode;

// 4 x 4: one line from (1,0) to (1,1), free to leave.
const char* kFreeLine = R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[1,5]}]})";

class DesktopKeysTest : public PlayTest::PlayFixture {
protected:
  void SetUp() override {
    PlayFixture::SetUp();
    Start(kFreeLine);
    desktop = rt.CreateObject("Desktop")->AddComponent<DesktopPlay>();
    desktop->toggleFullScreen = [this] { ++fullScreenToggles; };
    rt.RunFrames(10);
  }
  void Press(KeyCode key) {
    Engine::ScriptedInputSource keys;
    keys.KeyDown(rt.frameCount() + 1, key);
    keys.KeyUp(rt.frameCount() + 2, key);
    rt.SetInputSource(&keys);
    rt.RunFrames(2);
    rt.SetInputSource(nullptr);
  }
  float Size() const { return scene.game->cameraController->OrthographicSize(); }

  DesktopPlay* desktop = nullptr;
  int fullScreenToggles = 0;
};

TEST_F(DesktopKeysTest, PlusAndMinusZoomOneStepWithinTheCameraLimits) {
  auto* camera = scene.game->cameraController;
  ASSERT_NE(camera, nullptr);
  const float start = Size();
  Press(KeyCode::Plus);
  EXPECT_NEAR(Size(), std::max(start / DesktopPlay::ZoomStep, camera->GetEffectiveMinOrtho()), 1e-4);
  Press(KeyCode::Minus);
  EXPECT_NEAR(Size(), start, 1e-3);
  for (int i = 0; i < 20; ++i) Press(KeyCode::Minus);
  EXPECT_NEAR(Size(), camera->GetEffectiveMaxOrtho(), 1e-4);
  for (int i = 0; i < 20; ++i) Press(KeyCode::Plus);
  EXPECT_NEAR(Size(), camera->GetEffectiveMinOrtho(), 1e-4);
}

TEST_F(DesktopKeysTest, F11AsksTheWindowOwnerAndEscWithoutScreensDoesNothing) {
  Press(KeyCode::F11);
  Press(KeyCode::F11);
  EXPECT_EQ(fullScreenToggles, 2);
  desktop->toggleFullScreen = nullptr;
  Press(KeyCode::F11);  // no window owner: nothing happens, nothing breaks
  EXPECT_FALSE(DesktopPlay::HandleEscape()) << "no view manager in this scene";
}

TEST_F(DesktopKeysTest, HShowsTheHintOrSaysNoLineCanLeave) {
  Press(KeyCode::H);
  auto* pulse = Lines().at(0)->GetComponent<ArrowCore::LineHint>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_TRUE(pulse->IsPlaying());
  EXPECT_FALSE(Lines().at(0)->isClicked);
  EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, "Toast: No line can leave right now"));

  // Two lines facing each other: no hint, the toast instead.
  Start(R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[5,4]},{"Indices":[6,7]}]})", 2);
  rt.RunFrames(10);
  Press(KeyCode::H);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Toast: No line can leave right now"));
  for (auto* line : Lines()) {
    auto* hint = line->GetComponent<ArrowCore::LineHint>();
    EXPECT_TRUE(!hint || !hint->IsPlaying());
  }
}

TEST_F(DesktopKeysTest, ANewScreenShapeFramesTheBoardAgain) {
  const float tall = Size();
  Press(KeyCode::Plus);
  ASSERT_NE(Size(), tall);
  // Twice as wide: the board's height decides and the zoom goes back to the framed size.
  Engine::Screen::SetSize({Engine::Screen::kDefaultSize.width * 2, Engine::Screen::kDefaultSize.height});
  rt.RunFrames(1);
  const float wide = Size();
  // Back to the first shape: the first framing again.
  Engine::Screen::SetSize(Engine::Screen::kDefaultSize);
  rt.RunFrames(1);
  EXPECT_NEAR(Size(), tall, 1e-4);
  EXPECT_LE(wide, tall);
  // Very narrow: the width decides and the camera shows more height.
  Engine::Screen::SetSize({Engine::Screen::kDefaultSize.width / 3, Engine::Screen::kDefaultSize.height});
  rt.RunFrames(1);
  EXPECT_GT(Size(), tall);
}

}  // namespace
