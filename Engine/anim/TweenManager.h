#pragma once
// Runs the value animations of one runtime. The manager is the runtime's tweens step (step 7 of
// the frame, see Engine/core/FrameLoop.cpp): TweenManager::Of(runtime) makes and installs it the
// first time it is asked for. Each frame it advances every playing tween by the runtime's
// deltaTime, kills tweens whose target is gone and drops finished ones.
//
//   auto& tweens = Engine::TweenManager::Of(runtime);
//   float alpha = 0;
//   tweens.To<float>([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.5)
//       .SetEase(Engine::Ease::OutCubic)
//       .OnComplete([] { ... });
//
//   auto seq = tweens.CreateSequence();
//   seq.Append(Engine::ScaleTo(panel, 1.05f, 0.2)).Append(Engine::ScaleTo(panel, 1.0f, 0.1));
#include <functional>
#include <memory>
#include <vector>

#include "Engine/anim/Tween.h"
#include "Engine/core/Runtime.h"

namespace Engine {

class TweenManager final : public IFrameStep {
public:
  TweenManager() = default;
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager installed on `runtime`, made and installed on first use.
  static TweenManager& Of(Runtime& runtime);
  // The manager of the current runtime.
  static TweenManager& Current() { return Of(Runtime::Current()); }

  // Tweens a value of type float, int, Vector2, Vector3 or Color from what `getter` answers when
  // the tween starts to `end` over `duration` seconds, passing each value to `setter`.
  template <class T>
  Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, double duration) {
    auto core = std::make_shared<TweenerCore<T>>(std::move(getter), std::move(setter), end);
    core->duration = duration > 0 ? duration : 0;
    core->ease = defaultEase;
    Add(core);
    return Tween(std::move(core));
  }
  // An empty timeline; add to it before it starts (it starts with the next tweens step).
  Sequence CreateSequence();

  // Kills every tween bound to `target` (also tweens inside sequences); with `complete` they jump
  // to their end first. Returns how many were killed.
  int KillTarget(const SceneObject* target, bool complete = false);
  int KillTarget(const Component* target, bool complete = false);
  int KillAll(bool complete = false);
  // Tweens (outside sequences) that are neither killed nor finished-and-dropped.
  size_t ActiveCount() const;
  bool IsTweening(const SceneObject* target) const;

  // The ease of new tweens; sequences start with Linear.
  Ease defaultEase = Ease::OutQuad;

  void Step(Runtime& runtime) override;

private:
  void Add(std::shared_ptr<TweenCore> core);
  int KillKey(const void* key, bool complete);
  void Purge();

  std::vector<std::shared_ptr<TweenCore>> _tweens;
  std::vector<std::shared_ptr<TweenCore>> _pending;  // made during a step
  bool _stepping = false;
};

}  // namespace Engine
