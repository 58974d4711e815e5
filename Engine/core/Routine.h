#pragma once
// Timed routines as C++20 coroutines. A routine is started on a scene object (or a component),
// runs at once up to its first wait, and is resumed by the runtime in the routine step of a later
// frame when its wait is over:
//
//   Engine::Routine Blink(Engine::SceneObject* self) {
//     while (true) {
//       self->SetActive(...);
//       co_await Engine::WaitSeconds(0.5);
//     }
//   }
//   owner->StartRoutine(Blink(owner));
//
// A routine stops with its owner: when the owner is destroyed or switched off, the coroutine
// frame is destroyed without resuming it again.
#include "Engine/core/Coroutine.h"
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

struct RoutineWait {
  enum class Kind { None, Frames, Seconds, RealSeconds, Until };
  Kind kind = Kind::None;
  int frames = 0;          // frames to skip (1 = next frame)
  double seconds = 0;      // game seconds (or, for RealSeconds, real seconds) to wait
  std::function<bool()> until;
  // Filled in by the runtime when the wait begins.
  long long startFrame = 0;
  double startTime = 0;
  double startRealTime = 0;  // RealSeconds waits only
};

class Routine {
public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(_handle, {}); }
  bool Valid() const { return static_cast<bool>(_handle); }

private:
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

// Awaitables. Each stores its wait in the promise; the runtime checks it every frame.
struct WaitFrames {
  int frames = 1;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
inline WaitFrames WaitFrame() { return WaitFrames{1}; }

struct WaitSeconds {
  double seconds = 0;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits `seconds` of real time (Runtime::realtimeSinceStartup), whatever game time does meanwhile:
// for waits a person sits through, such as a load that may time out. Resumes on a frame, at the
// earliest the next one.
struct WaitRealSeconds {
  double seconds = 0;
  explicit WaitRealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Identifies a running routine so it can be stopped; 0 is "none".
using RoutineId = unsigned long long;

}  // namespace Engine
