#pragma once
// A runtime on a fixed clock with its tween manager, for the animation tests.
#include <memory>

#include "Engine/anim/TweenManager.h"
#include "Engine/core/Runtime.h"

struct TweenWorld {
  explicit TweenWorld(double step = 0.25)
      : rt(std::make_unique<Engine::FixedStepClock>(step)), tweens(Engine::TweenManager::Of(rt)) {}
  // A float tween on `*value`.
  Engine::Tween FloatTo(float* value, float end, double duration, Engine::Ease ease = Engine::Ease::Linear) {
    return tweens.To<float>([value] { return *value; }, [value](float v) { *value = v; }, end, duration).SetEase(ease);
  }
  Engine::Runtime rt;
  Engine::TweenManager& tweens;
};
