#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ArrowCore/CameraController.h"
#include "Core/Mgr/EventMgr.h"
#include "ArrowCore/LevelData.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Camera.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/SliderModel.h"

namespace {

using ArrowCore::CameraController;
using Engine::Vector2;

// Stands in for level play: keeps the world point of every tap the camera hands over.
class TapRecorder : public Engine::Component, public ArrowCore::IBoardTapTarget {
public:
  std::vector<Vector2> taps;
  void TapAt(Vector2 world) override { taps.push_back(world); }
  std::string TypeName() const override { return "TapRecorder"; }
};

// Feeds a scripted mouse: one entry per frame.
struct MouseFrame {
  Vector2 position;
  bool held = false;
  bool overUi = false;
  float wheel = 0;
};
class ScriptedMouse : public Engine::IInputSource {
public:
  std::vector<MouseFrame> frames;
  size_t next = 0;
  bool overUi = false;
  void Pump(Engine::Input& input, Engine::Runtime&) override {
    if (next >= frames.size()) return;
    const MouseFrame& f = frames[next++];
    overUi = f.overUi;
    input.SetMousePosition(f.position);
    if (f.held) input.PressMouse(0);
    else input.ReleaseMouse(0);
    if (f.wheel != 0) input.AddScroll({0, f.wheel});
  }
};

class CameraTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::Screen::SetSize({1080, 1920});
    Core::Mgr::EventMgr::Create();
    Engine::SceneObject* object = rt.CreateObject("Main Camera");
    camera = object->AddComponent<Engine::Camera>();
    controller = object->AddComponent<CameraController>();
    controller->mainCamera = camera;
    recorder = object->AddComponent<TapRecorder>();
    controller->tapTarget = recorder->RefAs<TapRecorder>();
    rt.input().SetPointerOverUiProvider([this] { return mouse.overUi; }, [this](Vector2) { return mouse.overUi; });
    rt.SetInputSource(&mouse);
  }
  void TearDown() override { Core::Mgr::EventMgr::Terminate(); }

  // Press at `from`, hold while moving to `to` over a few frames, release there; returns whether
  // a tap was handed over. A tap is handed over once, on the release frame, at the world point of
  // the release as the camera stands at the end of that frame.
  bool PressMoveRelease(Vector2 from, Vector2 to, bool overUi = false) {
    mouse.frames.clear();
    mouse.next = 0;
    mouse.frames.push_back({from, true, overUi});
    for (int i = 1; i <= 3; ++i) mouse.frames.push_back({from + (to - from) * (i / 3.0f), true, overUi});
    mouse.frames.push_back({to, false, overUi});
    const size_t before = recorder->taps.size();
    for (size_t i = 0; i < mouse.frames.size(); ++i) {
      rt.Tick();
      if (i + 1 < mouse.frames.size()) {
        EXPECT_EQ(recorder->taps.size(), before) << "a tap before the release";
      }
    }
    EXPECT_LE(recorder->taps.size(), before + 1) << "one release, one tap";
    if (recorder->taps.size() == before) return false;
    const Vector2 expected = camera->ScreenToWorld(to);
    EXPECT_NEAR(recorder->taps.back().x, expected.x, 1e-4);
    EXPECT_NEAR(recorder->taps.back().y, expected.y, 1e-4);
    return true;
  }

  // The world distance from each edge of the framed board to the edge of the free area between
  // the bars (left, right, bottom, top), with the camera centre at `c`.
  std::array<float, 4> Room(Vector2 c) const {
    const float size = camera->orthographicSize, unit = 2 * size / 1920, halfWidth = size * camera->aspect();
    const float bottom = c.y - size + controller->bottomUIHeight * unit, top = c.y + size - controller->topUIHeight * unit;
    return {controller->boardMinX - (c.x - halfWidth), c.x + halfWidth - controller->boardMaxX, controller->boardMinY - bottom,
            top - controller->boardMaxY};
  }

  Engine::LogCapture log;
  Engine::Runtime rt;
  ScriptedMouse mouse;
  Engine::Camera* camera = nullptr;
  CameraController* controller = nullptr;
  TapRecorder* recorder = nullptr;
};

TEST_F(CameraTest, FramesATwentyByTwentyBoardOnAPhoneScreen) {
  // Points from -10 to 9 in both axes.
  controller->SetMoveBounds(-10, 9, -10, 9);
  EXPECT_NEAR(camera->orthographicSize, 23.0f / 1.125f, 1e-4);  // about 20.44, set by the width
  EXPECT_NEAR(controller->defaultOrthoSize, 20.444f, 1e-3);
  // Centred between the bars: 43 pixels' worth of world units above the board centre.
  Engine::Vector3 at = camera->sceneObject()->Position();
  EXPECT_NEAR(at.x, -0.5f, 1e-5);
  EXPECT_NEAR(at.y, -0.5f + 43 * 2 * camera->orthographicSize / 1920, 1e-4);
  EXPECT_EQ(controller->cameraTargetPos, at);
  EXPECT_GE(at.x, controller->boundMinX);
  EXPECT_LE(at.x, controller->boundMaxX);
  EXPECT_GE(at.y, controller->boundMinY);
  EXPECT_LE(at.y, controller->boundMaxY);
}

// At each end of the camera's range the board touches the free area between the bars, panMargin
// inside it: framed, the board can move about in it but not under a bar; zoomed in closest, each
// edge of the board can be brought just inside it.
TEST_F(CameraTest, PanLimitsKeepTheBoardInTheFreeAreaBetweenTheBars) {
  controller->SetMoveBounds(-10, 9, -10, 9);
  const float m = controller->panMargin;
  for (bool zoomedIn : {false, true}) {
    SCOPED_TRACE(zoomedIn ? "zoomed in" : "framed");
    if (zoomedIn) controller->ApplyZoom(controller->GetEffectiveMinOrtho());
    const float x0 = controller->boundMinX, x1 = controller->boundMaxX, y0 = controller->boundMinY, y1 = controller->boundMaxY;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Camera at the left end: framed, the board's right edge touches; zoomed in, its left edge.
    struct End {
      Vector2 at;
      int framedSide, zoomedSide;  // index into Room()
    };
    for (const End& end : {End{{x0, cy}, 1, 0}, End{{x1, cy}, 0, 1}, End{{cx, y0}, 3, 2}, End{{cx, y1}, 2, 3}}) {
      const auto room = Room(end.at);
      EXPECT_NEAR(room[zoomedIn ? end.zoomedSide : end.framedSide], m, 1e-3);
      if (!zoomedIn)
        for (float r : room) EXPECT_GE(r, m - 1e-3);
    }
  }
}

TEST_F(CameraTest, ATallBoardIsFramedByItsHeight) {
  controller->SetMoveBounds(-2, 1, -15, 14);  // 4 x 30 points
  EXPECT_NEAR(camera->orthographicSize, (2 + 29 + 2) / (2 * 1522.0f / 1920), 1e-4);
}

TEST_F(CameraTest, BoundsFromALevelRecordFallBackWhenThereIsNothingToFrame) {
  struct Case {
    const char* name;
    std::optional<ArrowCore::LevelData> level;
    float minX, maxX, minY, maxY;
  };
  ArrowCore::LevelData noArrows{4, 6, {}};
  ArrowCore::LevelData emptyArrows{4, 6, {ArrowCore::ArrowData{}}};
  ArrowCore::LevelData oneLine{4, 6, {ArrowCore::ArrowData{0, 0, 0, 0, 0, {1, 5, 9}}}};
  const std::vector<Case> cases = {
      {"no record", std::nullopt, -10, 10, -10, 10},
      {"no arrows", noArrows, -10, 10, -10, 10},
      {"arrows without points", emptyArrows, -2, 2, -3, 3},
      {"one line", oneLine, -1, -1, -3, -1},
  };
  for (const Case& c : cases) {
    controller->CalculateAndSetBounds(c.level ? &*c.level : nullptr);
    float cx = (c.minX + c.maxX) / 2, cy = (c.minY + c.maxY) / 2;
    EXPECT_EQ(controller->boardMinX, c.minX) << c.name;
    EXPECT_EQ(controller->boardMaxX, c.maxX) << c.name;
    EXPECT_EQ(controller->boardMinY, c.minY) << c.name;
    EXPECT_EQ(controller->boardMaxY, c.maxY) << c.name;
    EXPECT_NEAR(camera->sceneObject()->Position().x, cx, 1e-4) << c.name;
    EXPECT_GT(camera->sceneObject()->Position().y, cy) << c.name << ": the top bar is the taller";
    EXPECT_GT(camera->orthographicSize, 0) << c.name;
  }
}

TEST_F(CameraTest, ZoomStaysWithinHalfAndOneAndAHalfTheDefault) {
  Engine::SliderModel slider;
  controller->InitializeZoomSlider(&slider);
  controller->defaultOrthoSize = 10;
  camera->orthographicSize = 10;
  EXPECT_FLOAT_EQ(controller->GetEffectiveMinOrtho(), 5);
  EXPECT_FLOAT_EQ(controller->GetEffectiveMaxOrtho(), 15);
  struct Case {
    float slider;
    float size;
  };
  for (const Case& c : {Case{1, 5}, Case{-0.5f, 12.5f}, Case{-1, 15}, Case{0.5f, 7.5f}, Case{0, 10}}) {
    controller->SetZoomSliderValue(c.slider);
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << c.slider;
  }
  controller->SetZoomSliderValue(4);  // clamped to +1
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
  // A zoom by size moves the slider without calling back into the camera.
  controller->ApplyZoom(12.5f);
  EXPECT_FLOAT_EQ(slider.value(), -0.5f);
  controller->ApplyZoom(40);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 15);
  EXPECT_FLOAT_EQ(slider.value(), -1);
  // The slider is wired once, and set to the range -1..1.
  controller->InitializeZoomSlider(&slider);
  EXPECT_EQ(slider.ListenerCount(), 1u);
  EXPECT_FLOAT_EQ(slider.minValue(), -1);
  EXPECT_FLOAT_EQ(slider.maxValue(), 1);
}

TEST_F(CameraTest, TheWheelZoomsInTenPercentAStepDownToTheMinimum) {
  controller->defaultOrthoSize = 10;
  camera->orthographicSize = 10;
  mouse.frames = {{{500, 500}, false, false, 1}};
  rt.Tick();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 9);
  mouse.frames.assign(20, {{500, 500}, false, false, 1});
  mouse.next = 0;
  rt.RunFrames(20);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
  mouse.frames = {{{500, 500}, false, false, -1}};
  mouse.next = 0;
  rt.Tick();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.5f);
}

TEST_F(CameraTest, ARelease9PixelsAwayIsATapAnd11PixelsIsADrag) {
  struct Case {
    float moved;
    bool overUi;
    bool tap;
  };
  for (const Case& c : {Case{0, false, true}, Case{9, false, true}, Case{10, false, true}, Case{11, false, false},
                        Case{0, true, false}, Case{30, true, false}}) {
    EXPECT_EQ(PressMoveRelease({500, 900}, {500 + c.moved, 900}, c.overUi), c.tap) << c.moved << (c.overUi ? " over the interface" : "");
    EXPECT_FALSE(CameraController::IsDragging);
  }
  // Each tap is handed over once: the frame after the release hands over nothing more.
  const size_t taps = recorder->taps.size();
  rt.Tick();
  EXPECT_EQ(recorder->taps.size(), taps);
}

TEST_F(CameraTest, DraggingPansAgainstThePointerAndNeverFromTheInterface) {
  controller->SetMoveBounds(-10, 9, -10, 9);
  rt.RunFrames(3);
  Engine::Vector3 before = controller->cameraTargetPos;
  // Over the interface: nothing moves.
  PressMoveRelease({540, 900}, {640, 900}, true);
  EXPECT_EQ(controller->cameraTargetPos, before);
  // A drag 50 pixels to the right moves the target left by 0.8 (the default pan factor) of the
  // world distance covered.
  PressMoveRelease({540, 900}, {590, 900});
  float world = camera->ScreenToWorldLength(50);
  EXPECT_NEAR(controller->cameraTargetPos.x, before.x - 0.8f * world, 0.02f);
  EXPECT_NEAR(controller->cameraTargetPos.y, before.y, 1e-4);
}

TEST_F(CameraTest, PanningStopsAtTheBounds) {
  controller->SetMoveBounds(-10, 9, -10, 9);
  for (int i = 0; i < 10; ++i) PressMoveRelease({100, 900}, {1000, 900});
  EXPECT_FLOAT_EQ(controller->cameraTargetPos.x, controller->boundMinX);
  rt.RunFrames(60);
  EXPECT_NEAR(camera->sceneObject()->Position().x, controller->boundMinX, 1e-3);
}

TEST_F(CameraTest, FocusMovesLinearlyToTheClampedTarget) {
  controller->SetMoveBounds(-10, 9, -10, 9);
  Engine::Vector3 start = camera->sceneObject()->Position();
  controller->FocusTo({100, start.y, 0}, 0.5f);  // far right: clamped to boundMaxX
  rt.RunFrames(15);
  EXPECT_NEAR(camera->sceneObject()->Position().x, start.x + (controller->boundMaxX - start.x) * 0.5f, 0.2f);
  rt.RunFrames(30);
  EXPECT_FLOAT_EQ(camera->sceneObject()->Position().x, controller->boundMaxX);
}

TEST_F(CameraTest, ResetAndViewRect) {
  controller->ResetCamera();
  EXPECT_EQ(camera->sceneObject()->Position(), Engine::Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
  Engine::Rect view = controller->GetCameraViewRect();
  EXPECT_FLOAT_EQ(view.height, 20);
  EXPECT_FLOAT_EQ(view.width, 20 * 0.5625f);
  EXPECT_FLOAT_EQ(view.x, -view.width / 2);
}

}  // namespace

namespace {

// Feeds scripted touches: one list of (finger, position, lifted) per frame.
struct Finger {
  int id;
  Vector2 position;
  bool up = false;
};
class ScriptedTouches : public Engine::IInputSource {
public:
  std::vector<std::vector<Finger>> frames;
  size_t next = 0;
  void Pump(Engine::Input& input, Engine::Runtime&) override {
    if (next >= frames.size()) return;
    for (const Finger& f : frames[next]) {
      if (f.up) input.TouchUp(f.id, f.position);
      else {
        input.TouchDown(f.id, f.position);  // ignored when the finger is already down
        input.TouchMove(f.id, f.position);
      }
    }
    ++next;
  }
};

class TouchTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::Screen::SetSize({1080, 1920});
    Core::Mgr::EventMgr::Create();
    Engine::SceneObject* object = rt.CreateObject("Main Camera");
    camera = object->AddComponent<Engine::Camera>();
    controller = object->AddComponent<CameraController>();
    controller->mainCamera = camera;
    controller->defaultOrthoSize = 10;
    camera->orthographicSize = 10;
    recorder = object->AddComponent<TapRecorder>();
    controller->tapTarget = recorder->RefAs<TapRecorder>();
    rt.SetInputSource(&touches);
  }
  void TearDown() override { Core::Mgr::EventMgr::Terminate(); }
  // Whether the frames scripted handed over a tap.
  bool Run() {
    const size_t before = recorder->taps.size();
    for (size_t i = 0; i < touches.frames.size(); ++i) rt.Tick();
    return recorder->taps.size() > before;
  }
  // The world distance from each edge of the framed board to the edge of the free area between
  // the bars (left, right, bottom, top), with the camera centre at `c`.
  std::array<float, 4> Room(Vector2 c) const {
    const float size = camera->orthographicSize, unit = 2 * size / 1920, halfWidth = size * camera->aspect();
    const float bottom = c.y - size + controller->bottomUIHeight * unit, top = c.y + size - controller->topUIHeight * unit;
    return {controller->boardMinX - (c.x - halfWidth), c.x + halfWidth - controller->boardMaxX, controller->boardMinY - bottom,
            top - controller->boardMaxY};
  }

  Engine::LogCapture log;
  Engine::Runtime rt;
  ScriptedTouches touches;
  Engine::Camera* camera = nullptr;
  CameraController* controller = nullptr;
  TapRecorder* recorder = nullptr;
};

TEST_F(TouchTest, ALiftedFingerThatStayedPutIsATap) {
  touches.frames = {{{0, {300, 800}}}, {{0, {304, 800}}}, {{0, {304, 800}, true}}};
  EXPECT_TRUE(Run());
  touches.frames = {{{0, {300, 800}}}, {{0, {330, 800}}}, {{0, {330, 800}, true}}};
  touches.next = 0;
  EXPECT_FALSE(Run());
}

TEST_F(TouchTest, SpreadingTwoFingersZoomsInAndPinchingZoomsOut) {
  // The first two-finger frame only records the distance; then each change of more than 5 pixels
  // is one step of 2 %.
  touches.frames = {{{0, {400, 900}}, {1, {600, 900}}},
                    {{0, {390, 900}}, {1, {610, 900}}},
                    {{0, {380, 900}}, {1, {620, 900}}},
                    {{0, {379, 900}}, {1, {621, 900}}}};  // 2 pixels: too little
  Run();
  EXPECT_NEAR(camera->orthographicSize, 10 * 0.98f * 0.98f, 1e-4);
  touches.frames = {{{0, {390, 900}}, {1, {610, 900}}}};
  touches.next = 0;
  Run();
  EXPECT_NEAR(camera->orthographicSize, 10 * 0.98f * 0.98f * 1.02f, 1e-4);
  // After a pinch one remaining finger does not pan.
  Engine::Vector3 target = controller->cameraTargetPos;
  touches.frames = {{{1, {610, 900}, true}}, {{0, {300, 900}}}, {{0, {200, 900}}}};
  touches.next = 0;
  Run();
  EXPECT_EQ(controller->cameraTargetPos, target);
}

}  // namespace
