/*
 * Advances every top-level tween of a runtime once per frame and forgets those that have ended.
 * Killing is two-phase: the kill methods and Step only set the killed flag, and Purge, at the end
 * of Step, frees the callbacks and rebuilds the list. Tweens created while Step runs wait in
 * _pending until that Purge, so a callback can create or kill tweens without disturbing the loop.
 */
#include "Engine/anim/TweenManager.h"

#include <algorithm>

#include "Engine/core/Log.h"

namespace Engine {

TweenManager::~TweenManager() {
  // Handles may outlive the manager: they must see their tweens as killed, and captured state
  // (often a handle to the tween itself) must be freed.
  for (auto* list : {&_tweens, &_pending})
    for (auto& core : *list) {
      core->killed = true;
      core->ReleaseFunctions();
    }
}

TweenManager& TweenManager::Of(Runtime& runtime) {
  // The cast yields null both for an empty slot and for a step of another type, so both cases go
  // on to install a new manager; only the second logs a warning.
  if (auto* existing = dynamic_cast<TweenManager*>(runtime.TweenStep())) return *existing;
  if (runtime.TweenStep()) Log::Warning("TweenManager: replacing the runtime's other tweens step");
  auto manager = std::make_unique<TweenManager>();
  TweenManager* raw = manager.get();
  runtime.SetTweenStep(std::move(manager));
  return *raw;
}

Sequence TweenManager::CreateSequence() {
  auto core = std::make_shared<SequenceCore>();
  core->ease = Ease::Linear;
  Add(core);
  return Sequence(std::move(core));
}

void TweenManager::Add(std::shared_ptr<TweenCore> core) {
  (_stepping ? _pending : _tweens).push_back(std::move(core));
}

void TweenManager::Step(Runtime& runtime) {
  const double dt = runtime.deltaTimeExact();
  _stepping = true;
  // Since Add diverts to _pending here, _tweens cannot reallocate under the loop, and a tween made
  // by a callback first advances in the next step.
  for (size_t i = 0; i < _tweens.size(); ++i) {
    std::shared_ptr<TweenCore> core = _tweens[i];
    if (core->killed || core->nested) continue;
    if (!core->TargetAlive()) {
      core->killed = true;
      continue;
    }
    if (core->paused) continue;
    if (!core->complete) core->GoTo(core->position + dt);
    // Tested after GoTo, so a tween that finishes in this step is dropped in this step. With
    // autoKill off it stays listed.
    if (core->complete && core->autoKill) core->killed = true;
  }
  _stepping = false;
  Purge();
}

void TweenManager::Purge() {
  std::vector<std::shared_ptr<TweenCore>> keep;
  keep.reserve(_tweens.size() + _pending.size());
  for (auto* list : {&_tweens, &_pending})
    for (auto& core : *list) {
      if (core->killed) {
        // Nested cores leave the list with their functions intact, because the sequence holding
        // them still needs those.
        if (!core->nested) core->ReleaseFunctions();
      } else if (!core->nested) {
        keep.push_back(core);
      }
    }
  _pending.clear();
  _tweens = std::move(keep);
}

int TweenManager::KillKey(const void* key, bool complete) {
  int count = 0;
  for (auto* list : {&_tweens, &_pending}) {
    // Copy: completion callbacks may make new tweens.
    auto snapshot = *list;
    for (auto& core : snapshot) {
      if (core->killed || core->nested) continue;
      if (core->target.key == key) {
        if (complete) core->Complete();
        core->killed = true;
        ++count;
      } else {
        // A tween bound to something else may be a sequence with matching tweens inside.
        count += core->KillNested(key, complete);
      }
    }
  }
  return count;
}

int TweenManager::KillTarget(const SceneObject* target, bool complete) {
  return target ? KillKey(target, complete) : 0;
}

int TweenManager::KillTarget(const Component* target, bool complete) {
  // Without this check a null would be compared with the keys like any other pointer.
  return target ? KillKey(target, complete) : 0;
}

int TweenManager::KillAll(bool complete) {
  int count = 0;
  for (auto* list : {&_tweens, &_pending}) {
    auto snapshot = *list;
    for (auto& core : snapshot) {
      if (core->killed || core->nested) continue;
      if (complete) core->Complete();
      core->killed = true;
      ++count;
    }
  }
  return count;
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (auto* list : {&_tweens, &_pending})
    for (auto& core : *list) n += !core->killed && !core->nested;
  return n;
}

bool TweenManager::IsTweening(const SceneObject* target) const {
  if (!target) return false;
  for (auto* list : {&_tweens, &_pending})
    for (auto& core : *list)
      if (!core->killed && !core->nested && core->target.key == target && core->TargetAlive()) return true;
  return false;
}

}  // namespace Engine
