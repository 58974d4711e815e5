// The loading label: its dots every half second, its breathing, and stopping when switched off.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/core/Runtime.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/Canvas.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/TextLabel.h"
#include "Load/LoadAnimation.h"

namespace BootTest {
namespace {

// Drives the component by frames alone: at 60 frames a second, 30 frames are half a second, so
// each expected text and scale belongs to an exact frame.
class LoadAnimationTest : public ::testing::Test {
protected:
  void SetUp() override {
    runtime = std::make_unique<Engine::Runtime>();
    Engine::SceneObject* root = runtime->CreateObject("Canvas");
    root->AddComponent<Engine::Canvas>();
    label = runtime->CreateObject("Caption", root);
    label->AddComponent<Engine::RectTransform>();
    text = label->AddComponent<Engine::TextLabel>();
    animation = label->AddComponent<LoadAnimation>();
  }
  // The label's text at the frames 0.5 s apart, starting with the first frame.
  std::vector<std::string> TextsEveryHalfSecond(int count) {
    std::vector<std::string> out;
    runtime->Tick();
    out.push_back(text->text);
    for (int i = 1; i < count; ++i) {
      // The samples fall on frames 1, 31, 61 and so on, one frame after the changes at 30 and 60,
      // so they don't sit on the edge of a change.
      runtime->RunFrames(30);
      out.push_back(text->text);
    }
    return out;
  }

  std::unique_ptr<Engine::Runtime> runtime;
  Engine::SceneObject* label = nullptr;
  Engine::TextLabel* text = nullptr;
  LoadAnimation* animation = nullptr;
};

TEST_F(LoadAnimationTest, DotsCycleEveryHalfSecond) {
  // The cycle has four states, one, two and three dots and then none, so the fifth text equals the
  // first.
  EXPECT_EQ(TextsEveryHalfSecond(6),
            (std::vector<std::string>{"加载中.", "加载中..", "加载中...", "加载中", "加载中.", "加载中.."}));
}

TEST_F(LoadAnimationTest, TheTextChangesExactlyEveryThirtyFrames) {
  std::vector<long long> changes;
  // Starts empty, so the first text counts as a change and frame 1 is recorded.
  std::string last;
  for (int i = 0; i < 240; ++i) {
    runtime->Tick();
    if (text->text != last) changes.push_back(runtime->frameCount());
    last = text->text;
  }
  // The first gap is 29 frames, not 30, because frame 1 already belongs to the first half second.
  EXPECT_EQ(changes, (std::vector<long long>{1, 30, 60, 90, 120, 150, 180, 210, 240}));
}

TEST_F(LoadAnimationTest, KeepsTheCaptionItIsGiven) {
  // Set before the first frame, so the first text already uses it. The caption's own dots must go
  // first, or one added dot would give "Loading....".
  animation->baseText = LoadAnimation::WithoutTrailingDots("Loading...");
  EXPECT_EQ(TextsEveryHalfSecond(4), (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading"}));
}

TEST_F(LoadAnimationTest, CaptionsLoseTheirTrailingDots) {
  struct Case {
    const char* caption;
    // Covers three ASCII dots, the single ellipsis character and the ideographic full stop. A
    // caption of dots alone becomes empty.
    const char* base;
  } cases[] = {{"Loading...", "Loading"}, {"로딩 중...", "로딩 중"}, {"読み込み中…", "読み込み中"},
               {"加载中。", "加载中"},     {"Ready", "Ready"},       {"...", ""}};
  for (const Case& c : cases) EXPECT_EQ(LoadAnimation::WithoutTrailingDots(c.caption), c.base) << c.caption;
}

TEST_F(LoadAnimationTest, BreathesToItsScaleAndBack) {
  runtime->Tick();
  // Frame 30 is the peak of a breath that lasts one second: back to 1.0 at frame 60, and on the
  // way up again at frame 75.
  runtime->RunFrames(29);  // 0.5 s after the start
  EXPECT_NEAR(label->localScale.x, 1.01f, 1e-4);
  EXPECT_NEAR(label->localScale.y, 1.01f, 1e-4);
  runtime->RunFrames(30);
  EXPECT_NEAR(label->localScale.x, 1.0f, 1e-4);
  runtime->RunFrames(15);
  EXPECT_GT(label->localScale.x, 1.0f);
  EXPECT_LT(label->localScale.x, 1.01f);
}

TEST_F(LoadAnimationTest, SwitchedOffItStopsAndSwitchedOnItGoesOn) {
  runtime->RunFrames(31);  // "加载中.."
  label->SetActive(false);
  // Both values are taken after the switch-off, so the comparison covers only the frames spent
  // inactive.
  const std::string stopped = text->text;
  const float scale = label->localScale.x;
  runtime->RunFrames(120);
  EXPECT_EQ(text->text, stopped);
  EXPECT_EQ(label->localScale.x, scale);
  label->SetActive(true);
  runtime->RunFrames(2);
  EXPECT_NE(text->text, stopped) << "the dots move on";
  runtime->RunFrames(31);
  EXPECT_NE(label->localScale.x, scale);
}

}  // namespace
}  // namespace BootTest
