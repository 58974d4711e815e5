#pragma once
// Value animations. A tween moves a value from where it is when the tween starts to an end value
// over a duration, shaped by an ease; a sequence is a tween made of other tweens, intervals and
// callbacks laid out on a timeline. Tweens are made by a TweenManager (TweenManager.h), which
// advances them in the tweens step of every frame by the runtime's frame time.
//
// Timing rules, exact on the fixed-step clock:
//  - A tween made before the tweens step of a frame advances by that frame's deltaTime in it; one
//    made during the tweens step (from a completion callback, say) starts with the next frame.
//  - The delay is waited once, before the first loop.
//  - The start value is read through the getter when the tween starts moving, after its delay;
//    inside a sequence, when the sequence's playhead reaches it.
//  - On the step that reaches the end, the setter receives exactly the end value (exactly the
//    start value for a yoyo that ends going backwards). Leftover frame time carries into the
//    next loop, never past the end.
//  - A tween bound to a target (SetTarget) is killed without completing as soon as the target is
//    destroyed or marked for destruction; its setter and callbacks are not called again.
//  - A sequence callback fires whenever the playhead crosses its time (also going backwards in a
//    yoyo loop); callbacks and tweens reached in one step run in timeline order.
//
// Handles (Tween, Sequence) share the animation: copies refer to the same one, and a handle stays
// safe to use after the animation finished or was killed (it then reports IsActive() == false and
// ignores changes).
#include <functional>
#include <memory>
#include <vector>

#include "Engine/anim/Ease.h"
#include "Engine/core/Math.h"

namespace Engine {

class SceneObject;
class Component;

enum class LoopType {
  Restart,  // every loop plays from the start value to the end value
  Yoyo,     // odd loops play backwards
};

// What a tween animates, for KillTarget and for the automatic kill when it is destroyed. The
// pointers are only read after `life` shows the object still exists.
struct TweenTarget {
  const void* key = nullptr;
  std::weak_ptr<char> life;
  SceneObject* object = nullptr;
  Component* component = nullptr;
  bool Bound() const { return key != nullptr; }
  bool Alive() const;
};

// The shared state of one animation. Game code uses the Tween / Sequence handles below.
class TweenCore {
public:
  virtual ~TweenCore() = default;

  // Settings.
  double delay = 0;
  double duration = 0;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  bool autoKill = true;  // killed on completion; false keeps it for Restart
  std::function<void()> onComplete, onUpdate, onStepComplete;
  TweenTarget target;

  // State.
  double position = 0;  // time since the tween began, delay included
  int loop = 0;         // current loop
  double loopTime = 0;  // time inside the current loop
  int completedLoops = 0;
  bool started = false;   // delay over, start value read
  bool complete = false;
  bool killed = false;
  bool paused = false;
  bool nested = false;    // owned by a sequence

  bool Infinite() const { return duration > 0 && loops < 0; }
  int EffectiveLoops() const { return duration > 0 && loops > 0 ? loops : 1; }
  double FullDuration() const;  // delay + all loops; infinity for infinite loops
  bool TargetAlive() const { return !target.Bound() || target.Alive(); }

  // Moves the playhead to `pos` (forwards or backwards), setting values and firing callbacks.
  void GoTo(double pos);
  // Jumps to the end: the end value, the remaining callbacks, OnComplete. For infinite loops, the
  // end of the current loop.
  void Complete();
  // Back to the very start, setting start values again, without firing callbacks.
  void Rewind();
  // Kills nested tweens bound to `key` (sequences); returns how many.
  virtual int KillNested(const void* key, bool completeFirst) { return 0; }
  // Drops the callbacks, getter and setter so that captured state is freed.
  virtual void ReleaseFunctions();

protected:
  virtual void Capture() {}                           // read the start value
  virtual void RenderContent(double contentTime) = 0;  // show the state at `contentTime` of a loop
  virtual void RewindContent() = 0;                   // show the start state
  virtual void BeginPass() {}                          // a restart loop begins again
  // Fires `fn` and answers whether this tween's own move may go on afterwards (the callback may
  // have killed, completed or restarted it).
  bool Fire(const std::function<void()>& fn, unsigned serial);

  unsigned _serial = 0;  // changes with every move, so a move notices one made from a callback

private:
  bool MoveInLoop(double to, unsigned serial);
  double ContentTime(double inLoop) const;
};

float TweenLerp(float a, float b, double t);
int TweenLerp(int a, int b, double t);  // rounded to the nearest integer
Vector2 TweenLerp(Vector2 a, Vector2 b, double t);
Vector3 TweenLerp(Vector3 a, Vector3 b, double t);
Color TweenLerp(Color a, Color b, double t);

// A tween of one value of type T through a getter and a setter.
template <class T>
class TweenerCore final : public TweenCore {
public:
  TweenerCore(std::function<T()> getter, std::function<void(T)> setter, T end)
      : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}
  const T& StartValue() const { return _start; }
  const T& EndValue() const { return _end; }
  void ReleaseFunctions() override {
    TweenCore::ReleaseFunctions();
    _getter = nullptr;
    _setter = nullptr;
  }

protected:
  void Capture() override {
    if (_getter) _start = _getter();
  }
  void RenderContent(double t) override {
    if (!_setter) return;
    if (t >= duration) {
      _setter(_end);
    } else if (t <= 0) {
      _setter(_start);
    } else {
      _setter(TweenLerp(_start, _end, EaseValue(ease, t / duration)));
    }
  }
  void RewindContent() override {
    if (_setter) _setter(_start);
  }

private:
  std::function<T()> _getter;
  std::function<void(T)> _setter;
  T _start{};
  T _end;
};

// A timeline of nested tweens and callbacks.
class SequenceCore final : public TweenCore {
public:
  struct Entry {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // or, when empty, a callback
    std::function<void()> callback;
  };
  // Adds at `start`, after any entry with the same start time.
  void Add(Entry entry);
  const std::vector<Entry>& Entries() const { return _entries; }
  double lastStart = 0;  // where Join places the next tween
  int KillNested(const void* key, bool completeFirst) override;
  void ReleaseFunctions() override;

protected:
  void RenderContent(double t) override;
  void RewindContent() override;
  void BeginPass() override;

private:
  bool MoveChildren(double from, double to, bool passStart, unsigned serial);
  std::vector<Entry> _entries;
  double _time = 0;        // timeline time last shown
  bool _passStart = true;  // callbacks at time 0 are still due in this pass
};

class Tween {
public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(double seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: for ever
  Tween& SetAutoKill(bool autoKill);
  Tween& SetTarget(SceneObject* target);
  Tween& SetTarget(Component* target);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);      // after every step that moved it
  Tween& OnStepComplete(std::function<void()> fn);  // at the end of every loop

  // Stops the animation. With `complete`, it first jumps to the end (end value, OnComplete).
  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();
  // Back to the start value and playing again (for tweens kept with SetAutoKill(false)).
  void Restart();

  bool IsActive() const;    // not killed
  bool IsPlaying() const;   // active, not paused, not complete
  bool IsComplete() const;
  double Elapsed() const;   // seconds since it began, delay included
  double Duration() const;  // one loop, without the delay
  int CompletedLoops() const;
  const std::shared_ptr<TweenCore>& Core() const { return _core; }
  bool operator==(const Tween& other) const { return _core == other._core; }

protected:
  bool Editable() const;
  std::shared_ptr<TweenCore> _core;
};

class Sequence : public Tween {
public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

  // Adds `tween` at the end of the timeline.
  Sequence& Append(const Tween& tween);
  // Adds `tween` at the start time of the tween, interval or callback added last.
  Sequence& Join(const Tween& tween);
  // Adds `tween` at `time` seconds, without moving the end of the timeline back.
  Sequence& Insert(double time, const Tween& tween);
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(double time, std::function<void()> fn);

  Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
  Sequence& SetDelay(double seconds) { Tween::SetDelay(seconds); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
  Sequence& SetAutoKill(bool autoKill) { Tween::SetAutoKill(autoKill); return *this; }
  Sequence& SetTarget(SceneObject* target) { Tween::SetTarget(target); return *this; }
  Sequence& SetTarget(Component* target) { Tween::SetTarget(target); return *this; }
  Sequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }
  Sequence& OnUpdate(std::function<void()> fn) { Tween::OnUpdate(std::move(fn)); return *this; }
  Sequence& OnStepComplete(std::function<void()> fn) { Tween::OnStepComplete(std::move(fn)); return *this; }

private:
  SequenceCore* Seq() const;
  bool AcceptChild(const Tween& tween) const;
  void AddChild(double start, const Tween& tween);
};

}  // namespace Engine
