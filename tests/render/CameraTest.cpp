/*
 * Checks the mapping between world units and screen pixels, and which camera counts as the main
 * one. The fixture sets a 1000 × 2000 screen and a camera at (3, -2), and the tests compare
 * points, lengths and the view rectangle against values worked out by hand or by converting there
 * and back. The screen size is shared by the whole process, so the fixture sets it before each
 * test and restores the default afterwards. The last test changes which cameras are enabled,
 * active or alive and asks each runtime for its main camera.
 */
#include <gtest/gtest.h>

#include "Engine/core/Runtime.h"
#include "Engine/render/Camera.h"
#include "Engine/render/Screen.h"
#include "RenderTestSupport.h"

using namespace Engine;

namespace {

struct CameraTest : ::testing::Test {
  Runtime runtime;
  Camera* camera = nullptr;
  CameraTest() {
    Screen::SetSize({1000, 2000});
    auto* object = runtime.CreateObject("Camera");
    object->localPosition = {3, -2, 0};
    camera = object->AddComponent<Camera>();
    camera->orthographicSize = 5;  // 10 units tall over 2000 pixels: 200 pixels a unit
  }
  ~CameraTest() override { Screen::SetSize(Screen::kDefaultSize); }
};

TEST_F(CameraTest, FramesTheViewAroundItsPosition) {
  EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 200);
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
  // The view is 10 units tall and, at aspect 0.5, 5 wide. Its lower left corner is therefore (3 -
  // 2.5, -2 - 5) = (0.5, -7).
  EXPECT_EQ(camera->ViewRect(), (Rect{0.5f, -7, 5, 10}));
  struct Case {
    Vector2 world, screen;
  };
  // In the last row the point is one unit right of and one above the camera: 500 + 200 = 700 and
  // 1000 - 200 = 800.
  const Case cases[] = {
      {{3, -2}, {500, 1000}},   // the camera's position is the middle of the screen
      {{3, 3}, {500, 0}},       // top edge: world y up is screen y down
      {{3, -7}, {500, 2000}},   // bottom edge
      {{0.5f, -2}, {0, 1000}},  // left edge, half the width of 5 units away
      {{5.5f, 3}, {1000, 0}},   // top right corner
      {{4, -1}, {700, 800}},
  };
  for (const auto& c : cases) {
    ExpectNear(camera->WorldToScreen(c.world), c.screen);
    ExpectNear(camera->ScreenToWorld(c.screen), c.world);
  }
}

TEST_F(CameraTest, RoundTripsAtOtherSizesAndScreens) {
  for (float size : {0.5f, 5.0f, 37.0f})
    for (PixelSize screen : {PixelSize{1080, 1920}, PixelSize{1920, 1080}, PixelSize{333, 777}}) {
      Screen::SetSize(screen);
      camera->orthographicSize = size;
      for (Vector2 p : {Vector2{0, 0}, Vector2{-12.5f, 4}, Vector2{100, -0.25f}}) {
        // The tolerance grows with the size, because a larger view packs more units into each
        // pixel and rounding costs more in world units.
        ExpectNear(camera->ScreenToWorld(camera->WorldToScreen(p)), p, 1e-3f * (1 + size));
        EXPECT_NEAR(camera->ViewRect().height, 2 * size, 1e-4f);
      }
    }
}

TEST_F(CameraTest, FollowsItsObjectAndLengthsScale) {
  camera->sceneObject()->localPosition = {0, 0, 0};
  ExpectNear(camera->WorldToScreen({0, 0}), {500, 1000});
  EXPECT_FLOAT_EQ(camera->WorldToScreenLength(0.5f), 100);
  EXPECT_FLOAT_EQ(camera->ScreenToWorldLength(100), 0.5f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraOfTheRuntime) {
  auto* second = runtime.CreateObject("Second")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(runtime), camera);
  EXPECT_EQ(Camera::Main(), camera);

  // The main camera is lost in two ways here: by disabling the component, then by deactivating the
  // object that carries it.
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(runtime), second);
  second->sceneObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(runtime), nullptr);

  camera->SetEnabled(true);
  {
    Runtime other;  // its own cameras only
    EXPECT_EQ(Camera::Main(other), nullptr);
    auto* otherCamera = other.CreateObject("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(other), otherCamera);
    EXPECT_EQ(Camera::Main(runtime), camera);
  }
  runtime.Destroy(camera->sceneObject());
  // The check waits for a full tick after Destroy. The second camera's object is still inactive,
  // so no camera is left.
  runtime.Tick();
  EXPECT_EQ(Camera::Main(runtime), nullptr);
}

}  // namespace
