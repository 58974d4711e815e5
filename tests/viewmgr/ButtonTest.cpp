// The screens' button: click sound hook, press animation, handlers called at once, one AddEvent
// handler, enter and exit, and clicks arriving through the event system.
#include <gtest/gtest.h>

#include "Core/Base/IButton.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/input/ScriptedInputSource.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/Canvas.h"
#include "Engine/ui/Image.h"
#include "Engine/ui/RectTransform.h"

namespace {

using Core::Base::IButton;

// Builds one button on a canvas and clicks it either directly or through scripted pointer input,
// then watches its scale frame by frame. The handler added in SetUp records the object it is given
// and the scale at that moment, while the shared sound hook counts plays. A frame is 1/60 s, so
// the frame counts in the tests are points in time on the press animation.
class ButtonTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::Screen::SetSize({750, 1334});
    runtime = std::make_unique<Engine::Runtime>();
    runtime->SetInputSource(&input);
    IButton::ClickSound = [this] { ++sounds; };
    Engine::SceneObject* canvasObject = runtime->CreateObject("Canvas");
    canvasObject->AddComponent<Engine::RectTransform>();
    canvasObject->AddComponent<Engine::Canvas>();
    Engine::SceneObject* object = runtime->CreateObject("Button", canvasObject);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->sizeDelta = {200, 100};  // centred: pixels 275..475 across, 617..717 down
    object->AddComponent<Engine::Image>();
    button = object->AddComponent<IButton>();
    button->OnClick.Add([this](Engine::SceneObject* o) {
      clicks.push_back(o);
      scaleAtClick = o->localScale.x;
    });
  }
  void TearDown() override {
    // The hook belongs to the class, not to one button, and it captured this fixture; left in
    // place, a click in a later test would call into a fixture that is gone.
    IButton::ClickSound = nullptr;
    runtime.reset();
    Engine::Screen::SetSize(Engine::Screen::kDefaultSize);
  }
  float Scale() const { return button->sceneObject()->localScale.x; }
  void Frames(int n) { runtime->RunFrames(n); }

  Engine::ScriptedInputSource input;
  std::unique_ptr<Engine::Runtime> runtime;
  IButton* button = nullptr;
  std::vector<Engine::SceneObject*> clicks;
  // Starts at a value that no check expects, so a handler that did not run cannot pass for one
  // that saw the resting scale.
  float scaleAtClick = -1;
  int sounds = 0;
};

struct ClickCase {
  bool sound;
  bool ani;
  int expectedSounds;
  float peakScale;  // the scale 0.1 s after the click
};

TEST_F(ButtonTest, ClickPlaysTheSoundAnimatesAndCallsTheHandlersAtOnce) {
  const ClickCase cases[] = {
      {true, true, 1, 1.05f},
      {false, true, 0, 1.05f},
      {true, false, 1, 1.0f},
      {false, false, 0, 1.0f},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.sound << " ani " << c.ani);
    button->_sound = c.sound;
    button->_ani = c.ani;
    sounds = 0;
    clicks.clear();
    button->Click();
    ASSERT_EQ(clicks.size(), 1u) << "handlers run before the animation has finished";
    EXPECT_EQ(clicks[0], button->sceneObject());
    // The handler runs inside Click, before any frame has moved the scale.
    EXPECT_FLOAT_EQ(scaleAtClick, 1.0f);
    EXPECT_EQ(sounds, c.expectedSounds);
    // Six frames are 0.1 s, the peak of the press; the seven after it bring the total to about
    // 0.22 s, by when the scale is back at rest.
    Frames(6);
    EXPECT_NEAR(Scale(), c.peakScale, 1e-4f);
    Frames(7);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
  }
}

TEST_F(ButtonTest, TheAnimationSettlesOnTheButtonsOwnRestingScale) {
  button->originScale = 0.8f;
  button->sceneObject()->localScale = {0.8f, 0.8f, 0.8f};
  button->Click();
  Frames(6);
  // The press adds 0.05 to the resting scale and does not multiply it: 0.8 goes to 0.85, where a
  // factor of 1.05 would give 0.84.
  EXPECT_NEAR(Scale(), 0.85f, 1e-4f);
  button->Click();  // again before it is back: from where it is, up and back to rest
  Frames(30);
  EXPECT_FLOAT_EQ(Scale(), 0.8f);
}

TEST_F(ButtonTest, ADestroyedButtonStopsWhereItIs) {
  button->Click();
  Frames(3);
  float midway = Scale();
  EXPECT_GT(midway, 1.0f);
  EXPECT_LT(midway, 1.05f);
  // Fetched first, because only the button component is destroyed below; the object lives on and
  // its scale can still be read.
  Engine::SceneObject* object = button->sceneObject();
  runtime->Destroy(button);
  Frames(1);
  EXPECT_TRUE(button == nullptr || object->GetComponent<IButton>() == nullptr);
  // Read after the frame in which the component goes, so a last step in that frame is not taken
  // for later movement.
  float stopped = object->localScale.x;
  Frames(20);
  EXPECT_FLOAT_EQ(object->localScale.x, stopped);
}

TEST_F(ButtonTest, AddEventKeepsExactlyOneOfItsHandlers) {
  int a = 0, b = 0;
  // Takes out the fixture's recording handler as well, so the count below covers this test's
  // handlers only.
  button->OnClick.Clear();
  button->AddEvent([&](Engine::SceneObject*) { ++a; });
  button->AddEvent([&](Engine::SceneObject*) { ++b; });
  Core::Base::UIEventProxy other([&](Engine::SceneObject*) { a += 100; });
  button->OnClick.Add(other);
  button->Click();
  // The first AddEvent handler would have made this 101; the second one replaced it, while the
  // handler added directly to OnClick was left alone.
  EXPECT_EQ(a, 100);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(button->OnClick.Count(), 2u);
  button->OnClick.Remove(other);
  button->Click();
  EXPECT_EQ(a, 100);
  EXPECT_EQ(b, 2);
}

TEST_F(ButtonTest, PointerClicksEntersAndExitsArriveThroughTheEventSystem) {
  std::vector<std::string> seen;
  button->OnMouseEnter.Add([&](Engine::SceneObject*) { seen.push_back("enter"); });
  button->OnMouseExit.Add([&](Engine::SceneObject*) { seen.push_back("exit"); });
  button->_sound = true;
  // The first point is the button's centre and (20, 20) lies well outside its 275..475 by 617..717
  // pixels, so the second click must add neither a call nor a sound.
  input.MouseMove(2, {375, 667});
  input.Click(3, {375, 667});
  input.MouseMove(6, {20, 20});
  input.Click(7, {20, 20});  // off the button
  Frames(10);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit"}));
}

}  // namespace
