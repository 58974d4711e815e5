// Input state frame by frame, fed by the scripted source: edges last one frame, touches walk
// through their phases, and every event lands on the frame it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/core/Runtime.h"
#include "Engine/input/ScriptedInputSource.h"

using namespace Engine;

namespace {

// Drives a runtime from a script of input events and compares what game code can read after every
// tick with the state expected for that frame. A test queues events under frame numbers that start
// at 1, then ticks; the tick pulls the due events from the script into the runtime's input, which
// the assertions query. Scripting comes before the tick it is meant for, since an event added late
// moves to the next frame. The runtime is given the script's address, so the script must stay
// alive while frames run.
struct InputFramesTest : ::testing::Test {
  Runtime runtime;
  ScriptedInputSource script;
  InputFramesTest() { runtime.SetInputSource(&script); }
  Input& input() { return runtime.input(); }
};

// "d" down edge, "h" held, "u" up edge, in that order; "-" for nothing.
std::string MouseState(const Input& in, int button) {
  // The three queries are independent, so a press and release within one frame gives "du" with no
  // "h".
  std::string s;
  if (in.GetMouseButtonDown(button)) s += "d";
  if (in.GetMouseButton(button)) s += "h";
  if (in.GetMouseButtonUp(button)) s += "u";
  return s.empty() ? "-" : s;
}
std::string KeyState(const Input& in, KeyCode key) {
  std::string s;
  if (in.GetKeyDown(key)) s += "d";
  if (in.GetKey(key)) s += "h";
  if (in.GetKeyUp(key)) s += "u";
  return s.empty() ? "-" : s;
}

TEST_F(InputFramesTest, ButtonAndKeyEdgesLastOneFrame) {
  script.MouseDown(2, {10, 20});
  script.MouseUp(4, {30, 40});
  script.MouseDown(5, {1, 1}, 1);  // right button: down and up in the same frame
  script.MouseUp(5, {1, 1}, 1);
  script.KeyDown(1, KeyCode::Space);
  script.KeyUp(3, KeyCode::Space);
  script.KeyDown(3, KeyCode::Escape);
  script.KeyUp(3, KeyCode::Escape);

  // Column i is the state after frame i + 1. The left button goes down on 2, has no event on 3 and
  // goes up on 4, hence "dh", "h", "u".
  const std::vector<std::string> left = {"-", "dh", "h", "u", "-"};
  const std::vector<std::string> right = {"-", "-", "-", "-", "du"};
  const std::vector<std::string> space = {"dh", "h", "u", "-", "-"};
  const std::vector<std::string> escape = {"-", "-", "du", "-", "-"};
  for (size_t frame = 0; frame < 5; ++frame) {
    runtime.Tick();
    EXPECT_EQ(MouseState(input(), 0), left[frame]) << "frame " << frame + 1;
    EXPECT_EQ(MouseState(input(), 1), right[frame]) << "frame " << frame + 1;
    EXPECT_EQ(KeyState(input(), KeyCode::Space), space[frame]) << "frame " << frame + 1;
    EXPECT_EQ(KeyState(input(), KeyCode::Escape), escape[frame]) << "frame " << frame + 1;
  }
  // Both buttons share one position: the right button's events on frame 5 replace the {30, 40}
  // left by the release on frame 4.
  EXPECT_EQ(input().mousePosition(), (Vector2{1, 1}));
  EXPECT_FALSE(input().GetMouseButton(7));  // no such button
}

TEST_F(InputFramesTest, TouchesWalkThroughTheirPhases) {
  script.TouchDown(1, 3, {100, 100});
  script.TouchMove(3, 3, {110, 105});
  script.TouchMove(3, 3, {120, 110});  // two moves in a frame add up
  script.TouchDown(3, 8, {500, 500});
  script.TouchUp(4, 3, {125, 110});
  script.TouchCancel(5, 8, {500, 500});

  struct Expected {
    int count;
    TouchPhase firstPhase;
    Vector2 firstPosition, firstDelta;
  };
  // Row f is frame f + 1. On frame 3 finger 3 goes from (100, 100) through (110, 105) to (120,
  // 110), so its delta is (20, 10). An ended touch still counts on its last frame, which keeps the
  // count at 2 on frame 4, and the lift itself moves it by (5, 0).
  const std::vector<Expected> frames = {
      {1, TouchPhase::Began, {100, 100}, {0, 0}},
      {1, TouchPhase::Stationary, {100, 100}, {0, 0}},
      {2, TouchPhase::Moved, {120, 110}, {20, 10}},
      {2, TouchPhase::Ended, {125, 110}, {5, 0}},
      {1, TouchPhase::Canceled, {500, 500}, {0, 0}},  // finger 3 is gone; 8 is canceled
      {0, TouchPhase::Began, {}, {}},
  };
  for (size_t f = 0; f < frames.size(); ++f) {
    runtime.Tick();
    const Expected& e = frames[f];
    // Fatal, because touch 0 is read below and has to exist.
    ASSERT_EQ(input().touchCount(), e.count) << "frame " << f + 1;
    // With no touch there is nothing to compare; the phase and vectors in the last row are
    // fillers.
    if (e.count == 0) continue;
    Touch t = input().GetTouch(0);
    EXPECT_EQ(t.phase, e.firstPhase) << "frame " << f + 1;
    EXPECT_EQ(t.position, e.firstPosition) << "frame " << f + 1;
    EXPECT_EQ(t.deltaPosition, e.firstDelta) << "frame " << f + 1;
  }
}

TEST_F(InputFramesTest, WheelAndTextLastOneFrameAndAddUpWithinIt) {
  script.Wheel(1, {0, 1});
  script.Wheel(1, {0.5f, 2});
  script.Text(1, "h");
  script.Text(1, "é");
  runtime.Tick();
  EXPECT_EQ(input().mouseScrollDelta(), (Vector2{0.5f, 3}));
  EXPECT_EQ(input().inputString(), "hé");
  // Nothing is scripted for frame 2, so the reset has to come from the start of the frame and not
  // from an event.
  runtime.Tick();
  EXPECT_EQ(input().mouseScrollDelta(), (Vector2{0, 0}));
  EXPECT_EQ(input().inputString(), "");
}

TEST_F(InputFramesTest, EventsLandOnTheirFrameInTheOrderAdded) {
  // The click for frame 3 is added before the tap for frame 2, so the source has to go by frame
  // number and not by the order of the calls.
  script.Click(3, {7, 7});  // down on 3, up on 4
  script.Tap(2, 1, {9, 9});  // finger down on 2, up on 3
  script.MouseMove(6, {1, 2});
  EXPECT_EQ(script.Pending(), 5u);
  EXPECT_EQ(script.LastFrame(), 6);

  // Lists of frames, not flags, so that an edge seen twice or on the wrong frame shows up in the
  // comparison.
  std::vector<long long> downFrames, upFrames, touchBegan, touchEnded;
  for (int i = 0; i < 6; ++i) {
    runtime.Tick();
    if (input().GetMouseButtonDown(0)) downFrames.push_back(runtime.frameCount());
    if (input().GetMouseButtonUp(0)) upFrames.push_back(runtime.frameCount());
    for (auto& t : input().touches()) {
      if (t.phase == TouchPhase::Began) touchBegan.push_back(runtime.frameCount());
      if (t.phase == TouchPhase::Ended) touchEnded.push_back(runtime.frameCount());
    }
  }
  EXPECT_EQ(downFrames, (std::vector<long long>{3}));
  EXPECT_EQ(upFrames, (std::vector<long long>{4}));
  EXPECT_EQ(touchBegan, (std::vector<long long>{2}));
  EXPECT_EQ(touchEnded, (std::vector<long long>{3}));
  EXPECT_EQ(input().mousePosition(), (Vector2{1, 2}));
  EXPECT_TRUE(script.Empty());

  // Same frame: applied in the order added, so up-then-down leaves the button held.
  script.MouseUp(7, {0, 0});
  // With the two calls swapped both edges would still be reported, but the button would end the
  // frame released.
  script.MouseDown(7, {0, 0});
  runtime.Tick();
  EXPECT_TRUE(input().GetMouseButton(0));
  EXPECT_TRUE(input().GetMouseButtonDown(0));
}

TEST_F(InputFramesTest, EventsForAFramePassedLandOnTheNextOne) {
  runtime.RunFrames(5);
  script.KeyDown(2, KeyCode::A);  // frame 2 is long gone
  // The event has already been moved from frame 2 to 5 + 1 = 6 before any further tick.
  EXPECT_EQ(script.LastFrame(), 6);
  runtime.Tick();
  EXPECT_EQ(runtime.frameCount(), 6);
  EXPECT_TRUE(input().GetKeyDown(KeyCode::A));
}

TEST_F(InputFramesTest, ReleaseAllLetsGoOfEverything) {
  script.MouseDown(1, {0, 0});
  script.KeyDown(1, KeyCode::LeftShift);
  script.TouchDown(1, 2, {5, 5});
  runtime.Tick();
  input().ReleaseAll();
  // Read without another tick: the release takes effect at once and keeps the down edge of the
  // same frame.
  EXPECT_EQ(MouseState(input(), 0), "du");  // pressed this frame, let go at once
  EXPECT_EQ(KeyState(input(), KeyCode::LeftShift), "du");
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
  // The script holds no release events, so this tick shows that the edges and the canceled touch
  // expire by themselves.
  runtime.Tick();
  EXPECT_EQ(MouseState(input(), 0), "-");
  EXPECT_EQ(input().touchCount(), 0);
}

}  // namespace
