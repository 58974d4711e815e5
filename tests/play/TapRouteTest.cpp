#include <gtest/gtest.h>

#include "Engine/render/Camera.h"
#include "PlayFixture.h"

namespace PlayTest {
namespace {

// 4 x 4: A from (1,1) to (0,1) points right at B, a vertical line (3,2)-(3,0) pointing up. A is
// built first, so it steps before B in every frame.
const char* kBlocked = R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[5,4]},{"Indices":[11,7,3]}]})";
const char* kTapA = "-1.5 -1";  // the middle of A
const char* kTapB = "1 -0.2";   // on B, well away from A's path

// Runs frames with `tapLog` fed until `done` holds; the number of frames run, 0 when it never did.
int FramesUntil(Engine::Runtime& rt, const std::string& tapLog, const std::function<bool()>& done) {
  auto parse = ArrowCore::ParseTapLog(tapLog, "taps");
  EXPECT_TRUE(parse) << parse.error;
  ArrowCore::TapLogInput source(parse.taps, rt.frameCount() + 1);
  rt.SetInputSource(&source);
  int frames = 0;
  for (int i = 1; i <= 300 && !frames; ++i) {
    rt.Tick();
    if (done()) frames = i;
  }
  rt.SetInputSource(nullptr);
  return frames;
}

class TapRouteTest : public PlayFixture {
protected:
  // Starts the board afresh and lets it stand.
  void StartStanding() {
    Start(kBlocked);
    Frames(5);
  }
};

// A tap reaches a line in the frame it lands, at the line's own step: a line that steps before it
// in that frame and runs into it there still finds it in its way. Tapped one frame earlier, it
// has started to slide out and is no obstacle.
TEST_F(TapRouteTest, ALineTappedOnTheFrameAnotherRunsIntoItStillStandsInItsWay) {
  StartStanding();
  LineController* a = LineAt(1, 1, 4, 4);
  ASSERT_NE(a, nullptr);
  // A alone: the frame (counted from its tap on frame 1) on which it first touches B.
  const int hit = FramesUntil(rt, std::string("1 ") + kTapA + "\n", [&] { return a->HasCollided(); });
  ASSERT_GT(hit, 1);

  struct Case {
    int bTapped;  // frame of the tap on B
    const char* result;
  };
  for (const Case& c : {Case{hit - 1, "result: win hearts=3 lines=0"},            // B slides out first: A passes
                        Case{hit, "result: playing hearts=2 lines=1"},            // A meets B, then B leaves
                        Case{hit + 1, "result: playing hearts=2 lines=1"}}) {     // A has hit B already
    StartStanding();
    const std::string log = std::string("1 ") + kTapA + "\n" + std::to_string(c.bTapped) + " " + kTapB + "\n";
    EXPECT_EQ(Replay(log).Line(), c.result) << "B tapped on frame " << c.bTapped << ", A hits it on frame " << hit;
    EXPECT_EQ(LineAt(3, 2, 4, 4)->sceneObject()->activeSelf(), false) << "B left, frame " << c.bTapped;
  }
}

// The camera hands taps to level play whatever the order the objects were made in: a camera made
// after the lines steps after them, and its tap starts the line on the next frame.
TEST_F(TapRouteTest, ACameraMadeAfterTheLinesStillTapsThem) {
  StartStanding();
  LineController* b = LineAt(3, 2, 4, 4);
  ASSERT_NE(b, nullptr);
  scene.cameraController->SetEnabled(false);
  auto* late = scene.camera->sceneObject()->AddComponent<ArrowCore::CameraController>();
  late->mainCamera = scene.camera;
  rt.Tick();  // its start
  Frames(1, std::string("1 ") + kTapB + "\n");
  EXPECT_FALSE(b->isClicked) << "the camera stepped after the line this frame";
  Frames(1);
  EXPECT_TRUE(b->isClicked);
  EXPECT_EQ(services.Starting("PlayEffect"), std::vector<std::string>{"PlayEffect 1"});
}

}  // namespace
}  // namespace PlayTest
