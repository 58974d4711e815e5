// One frame, top to bottom. Tests and game modes rely on this order:
//   1. input      the input source feeds this frame's touches, buttons, keys and wheel
//   2. clock      game time advances by the clock's step (fixed in tests, measured in the game)
//   3. deliveries work posted to the main thread before this frame began runs: finished asset
//                 loads, answers from the host bridge
//   4. timers     repeating calls (InvokeRepeating) that are due
//   5. per-frame  Start for components that have not started, then Update of every enabled
//                 component on an active object, in component creation order (both walk lists
//                 the lifecycle keeps up to date, not every component)
//   6. routines   routines whose wait is over resume, in the order they were started
//   7. tweens     value animations advance
//   8. destroy    objects and components marked for destruction go (OnDisable, OnDestroy);
//                 a requested scene load happens here
//   9. draw       the draw step renders the frame (none when headless)
#include <algorithm>

#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"

namespace Engine {

void Runtime::Tick() {
  // 1. input
  _input.BeginFrame();
  if (_inputSource) _inputSource->Pump(_input, *this);
  // 2. clock
  _deltaTime = _clock->NextFrameSeconds();
  _time += _deltaTime;
  ++_frameCount;
  // 3. deliveries
  _mainThread.Drain();
  // 4. timers
  RunTimers();
  // 5. per-frame calls
  RunStarts();
  RunUpdates();
  // 6. routines
  RunRoutines();
  // 7. tweens
  if (_tweenStep) _tweenStep->Step(*this);
  // 8. destruction and scene loads
  FlushDestroyed();
  ApplySceneLoad();
  // 9. draw
  if (_drawStep) _drawStep->Step(*this);
}

void Runtime::RunFrames(int count) {
  for (int i = 0; i < count && !_quitRequested; ++i) Tick();
}

bool Runtime::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Tick();
  }
  return done();
}

void Runtime::RunTimers() {
  size_t count = _timers.size();  // timers added by a timer wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    if (_timers[i].cancelled || _timers[i].ownerLife.expired()) continue;
    if (_time + 1e-9 < _timers[i].nextTime) continue;
    SceneObject* owner = _timers[i].owner;
    if (owner->IsDestroyed() || !owner->activeInHierarchy()) continue;
    _timers[i].nextTime += std::max(_timers[i].period, 0.0);
    auto action = _timers[i].action;  // the action may add timers and move the vector
    if (action) action();
  }
}

void Runtime::RunStarts() {
  // Creation order, as a walk over every component would give: one enabled by a Start further
  // on in that order starts in this frame, one before it (or one created meanwhile) in the next.
  const uint64_t createdBefore = _nextComponentSeq;
  uint64_t from = 0;
  for (;;) {
    auto it = _startQueue.lower_bound(from);
    if (it == _startQueue.end() || it->first >= createdBefore) break;
    Component* c = it->second;
    from = it->first + 1;
    // Marked for destruction: it goes at the end of the frame without starting.
    if (c->_destroyMarked || c->_object->_destroyMarked) continue;
    _startQueue.erase(it);
    c->_inStartQueue = false;
    c->_started = true;
    if (c->_hasUpdate) {
      _updateList.Add(c, c->_seq);
      c->_inUpdateList = true;
    }
    c->Start();
  }
}

void Runtime::RunUpdates() {
  // Listed means started and enabled on an active object; marks for destruction are checked here.
  _updateList.ForEach([](Component* c) {
    if (c->_destroyMarked || c->_object->_destroyMarked) return;
    c->Update();
  });
}

void Runtime::RunRoutines() {
  size_t count = _routines.size();  // routines started now run first on a later frame
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& entry = _routines[i];
    if (entry.stopped || !entry.handle) continue;
    bool ownerGone = entry.ownerLife.expired() || entry.owner->IsDestroyed() || !entry.owner->activeInHierarchy();
    bool componentGone = entry.component && (entry.componentLife.expired() || entry.component->IsDestroyed());
    if (ownerGone || componentGone) {
      entry.stopped = true;
      continue;
    }
    if (!RoutineReady(entry)) continue;
    if (!ResumeRoutine(entry)) _routines[i].stopped = true;
  }
  for (auto& r : _routines)
    if (r.stopped && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  std::erase_if(_routines, [](const RoutineEntry& r) { return !r.handle; });
}

}  // namespace Engine
