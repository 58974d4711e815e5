/*
 * Moves an animation by giving it an absolute playhead position: the move is split at loop ends,
 * each part is shown through the type's own content step, and callbacks fire in between. A
 * sequence's content step maps its time onto a timeline and moves its children in the same way, so
 * nesting is plain recursion. Setters and callbacks may kill, complete or rewind the animation
 * being moved, so a move takes a serial number and stops once that has changed. The handles edit
 * and steer this shared state; a sequence has to be filled before it starts.
 */
#include "Engine/anim/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "Engine/core/Log.h"
#include "Engine/core/SceneObject.h"

namespace Engine {
namespace {

// Frame times are sums of fixed steps; this absorbs their rounding so that 60 steps of 1/60 s
// reach a one-second mark on the 60th step, the same way routine waits do.
constexpr double kEps = 1e-9;
// A tween whose loops are so short that one step would cross more than this many keeps only
// the last of them (their callbacks are skipped).
constexpr int kMaxLoopsPerMove = 100000;

// Searches nested sequences to any depth. Adding a sequence to one of its own descendants would
// make shared pointers own each other in a ring and the recursive moves endless.
bool Contains(const TweenCore& container, const TweenCore* wanted) {
  auto* seq = dynamic_cast<const SequenceCore*>(&container);
  if (!seq) return false;
  for (auto& e : seq->Entries())
    if (e.tween && (e.tween.get() == wanted || Contains(*e.tween, wanted))) return true;
  return false;
}

}  // namespace

// ------------------------------------------------------------------ values

float TweenLerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }
// The subtraction is done in double, since the distance between two far-apart ints can overflow an
// int. Halves round away from zero: 0 to 5 at t = 0.5 gives 3.
int TweenLerp(int a, int b, double t) {
  return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
}
Vector2 TweenLerp(Vector2 a, Vector2 b, double t) { return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t)}; }
Vector3 TweenLerp(Vector3 a, Vector3 b, double t) {
  return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t), TweenLerp(a.z, b.z, t)};
}
Color TweenLerp(Color a, Color b, double t) {
  return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t), TweenLerp(a.a, b.a, t)};
}

bool TweenTarget::Alive() const {
  // This test must come first: once the life token has expired, the pointers below may dangle.
  if (life.expired()) return false;
  if (object) return !object->IsDestroyed();
  if (component)
    return !component->IsDestroyed() && component->sceneObject() && !component->sceneObject()->IsDestroyed();
  return true;
}

// ------------------------------------------------------------------ playhead

double TweenCore::FullDuration() const {
  if (Infinite()) return std::numeric_limits<double>::infinity();
  // The delay counts once: 0.5 s of delay and three loops of 2 s give 6.5 s. With no duration just
  // the delay is left.
  return std::max(0.0, delay) + std::max(0.0, duration) * EffectiveLoops();
}

// Mirrors time in the odd loops of a yoyo: with a duration of 2, 0.5 s into loop 1 shows the
// content at 1.5.
double TweenCore::ContentTime(double inLoop) const {
  if (loopType == LoopType::Yoyo && loop % 2 == 1) return duration - inLoop;
  return inLoop;
}

// A callback that moves or rewinds the tween raises the serial, so the caller's older move sees a
// mismatch and must return without touching the state again.
bool TweenCore::Fire(const std::function<void()>& fn, unsigned serial) {
  if (fn) {
    auto call = fn;  // the callback may replace itself through its handle
    call();
  }
  return !killed && serial == _serial;
}

bool TweenCore::MoveInLoop(double to, unsigned serial) {
  loopTime = to;
  RenderContent(ContentTime(to));
  return !killed && serial == _serial;
}

void TweenCore::GoTo(double pos) {
  if (killed) return;
  if (!TargetAlive()) {
    killed = true;
    return;
  }
  const double full = FullDuration();
  const double wait = std::max(0.0, delay);
  pos = std::min(std::max(0.0, pos), full);
  if (started && pos == position) return;
  // Compared before the position is overwritten; the direction decides how loops are crossed
  // below.
  const bool forward = pos >= position;
  position = pos;
  const unsigned serial = ++_serial;

  if (!started) {
    // A tween with a duration starts only once the playhead is past the delay. One without starts
    // on reaching it, because its start and end are the same moment.
    bool reached = duration > 0 ? pos > wait + kEps : pos + kEps >= wait;
    if (!reached) return;
    started = true;
    Capture();
    // Reading the start value runs the getter, which may itself have killed or moved this tween.
    if (killed || serial != _serial) return;
  }

  // Loop and time inside it for the new position.
  int k = 0;
  double t = 0;
  if (duration > 0) {
    double p = std::max(0.0, pos - wait);
    // With loops of 0.5 s, 1.3 s after the delay is loop 2 at 0.3 s. The tolerance lets a time
    // just short of a loop's end count as the next loop, and the clamp below turns the tiny
    // negative rest into 0.
    double kd = std::floor((p + kEps) / duration);
    if (!Infinite() && kd >= EffectiveLoops()) {
      // The end belongs to the last loop: three loops of 1 s at 3 s stay in loop 2 at its full
      // second instead of opening a fourth.
      k = EffectiveLoops() - 1;
      t = duration;
    } else {
      // Capped while still a double, as converting a value too large for an int is undefined.
      k = kd >= INT_MAX - 1 ? INT_MAX - 1 : static_cast<int>(kd);
      t = std::clamp(p - kd * duration, 0.0, duration);
    }
  }

  if (forward) {
    if (k - loop > kMaxLoopsPerMove) {
      // Leaves one loop for the code below to cross: from loop 0 to 200000, it jumps to loop
      // 199999.
      int skip = k - loop - 1;
      completedLoops += skip;
      loop += skip;
      loopTime = 0;
      if (loopType == LoopType::Restart) BeginPass();
    }
    // Each crossed loop is shown at its very end before its callback, so the callback sees the end
    // value and not one from mid-loop.
    while (loop < k) {
      if (!MoveInLoop(duration, serial)) return;
      ++completedLoops;
      if (!Fire(onStepComplete, serial)) return;
      ++loop;
      loopTime = 0;
      if (loopType == LoopType::Restart) BeginPass();
    }
    if (!MoveInLoop(t, serial)) return;
  } else {
    if (pos + kEps < full) complete = false;
    // Going back, each loop is shown at its start and the one before is entered from its end. Step
    // callbacks do not fire in this direction.
    while (loop > k) {
      if (!MoveInLoop(0, serial)) return;
      --loop;
      loopTime = duration;
    }
    if (!MoveInLoop(t, serial)) return;
  }
  if (!Fire(onUpdate, serial)) return;
  if (!complete && !Infinite() && pos + kEps >= full) {
    // Set before the callbacks, so one that calls Complete returns at once. The last loop is
    // counted here because the crossing above stops short of it.
    complete = true;
    ++completedLoops;
    if (!Fire(onStepComplete, serial)) return;
    Fire(onComplete, serial);
  }
}

void TweenCore::Complete() {
  if (killed || complete) return;
  if (!Infinite()) {
    GoTo(FullDuration());
    return;
  }
  // Looping for ever: finish the loop in progress.
  if (!TargetAlive()) {
    killed = true;
    return;
  }
  // There is no final position to go to, so this does by hand what a move does: take a serial,
  // start if needed, show the loop's end, then report.
  const unsigned serial = ++_serial;
  if (!started) {
    started = true;
    Capture();
    if (killed || serial != _serial) return;
  }
  if (!MoveInLoop(duration, serial)) return;
  complete = true;
  ++completedLoops;
  if (!Fire(onStepComplete, serial)) return;
  Fire(onComplete, serial);
}

void TweenCore::Rewind() {
  // Stops any move in progress that led here through a callback. The started flag stays set, so a
  // replay uses the start value read the first time.
  ++_serial;
  position = 0;
  loop = 0;
  loopTime = 0;
  completedLoops = 0;
  complete = false;
  if (started && !killed && TargetAlive()) RewindContent();
}

void TweenCore::ReleaseFunctions() {
  onComplete = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
}

// ------------------------------------------------------------------ sequences

void SequenceCore::Add(Entry entry) {
  // Searching for the first later start keeps entries with equal times in the order they were
  // added.
  auto at = std::upper_bound(_entries.begin(), _entries.end(), entry.start,
                             [](double start, const Entry& e) { return start < e.start; });
  double end = entry.start + (entry.tween ? entry.tween->FullDuration() : 0.0);
  // Entries can only lengthen the timeline: at 3 s, a 1 s tween added at 1 s leaves it at 3, and a
  // 4 s tween makes it 5.
  duration = std::max(duration, end);
  _entries.insert(at, std::move(entry));
}

// The ease bends the timeline's clock as a whole, and children apply their own ease on top. At the
// end the timeline is set to its exact duration, so the last entries are reached.
void SequenceCore::RenderContent(double t) {
  double timeline = 0;
  if (duration > 0) timeline = std::clamp(duration * EaseValue(ease, t / duration), 0.0, duration);
  if (t >= duration) timeline = duration;
  bool pass = _passStart;
  _passStart = false;
  double from = _time;
  // The new time and the pass flag are stored before the children move, because a callback may
  // rewind this sequence and its reset must not be overwritten afterwards.
  _time = timeline;
  MoveChildren(from, timeline, pass, _serial);
}

bool SequenceCore::MoveChildren(double a, double b, bool passStart, unsigned serial) {
  if (b >= a) {
    for (size_t i = 0; i < _entries.size(); ++i) {
      const double start = _entries[i].start;
      if (auto child = _entries[i].tween) {
        if (child->killed) continue;
        double end = start + child->FullDuration();
        // Skips children not yet reached and those passed in an earlier step. One passed within
        // this step still lands on its end: for a child from 1 to 2, a move from 1.5 to 2.5 clamps
        // to 1 s.
        if (b + kEps < start || a > end + kEps) continue;
        child->GoTo(std::clamp(b - start, 0.0, child->FullDuration()));
      } else {
        // A callback fires when the move lands on its time, not when it leaves from there, so two
        // steps meeting at that time fire it once. The first move of a pass also includes its
        // starting point, for callbacks at 0.
        bool ahead = passStart ? start + kEps >= a : start > a + kEps;
        if (!ahead || start > b + kEps) continue;
        auto call = _entries[i].callback;
        if (call) call();
      }
      if (killed || serial != _serial) return false;
    }
  } else {
    // Walks the entries from last to first, so that going back undoes them in the reverse order.
    for (size_t i = _entries.size(); i-- > 0;) {
      const double start = _entries[i].start;
      if (auto child = _entries[i].tween) {
        if (child->killed) continue;
        double end = start + child->FullDuration();
        if (a + kEps < start || b > end + kEps) continue;
        child->GoTo(std::clamp(b - start, 0.0, child->FullDuration()));
      } else {
        // The mirror of the forward rule: landing on the time fires, leaving it does not. A
        // callback at a yoyo's turning point thus fires once per turn.
        if (start + kEps < b || start + kEps >= a) continue;
        auto call = _entries[i].callback;
        if (call) call();
      }
      if (killed || serial != _serial) return false;
    }
  }
  return true;
}

void SequenceCore::RewindContent() {
  // Last to first, so where several tweens drive one value, the earliest one's start value is set
  // last and remains.
  for (size_t i = _entries.size(); i-- > 0;)
    if (auto child = _entries[i].tween) child->Rewind();
  _time = 0;
  _passStart = true;
}

// Without this reset a restart loop would find the playhead still at the end and run the children
// backwards to the new time.
void SequenceCore::BeginPass() { RewindContent(); }

// A matching child counts as one, whatever it contains; others are searched deeper. The rest of
// the sequence plays on, as moves skip killed children.
int SequenceCore::KillNested(const void* key, bool completeFirst) {
  int count = 0;
  for (auto& e : _entries) {
    if (!e.tween || e.tween->killed) continue;
    if (e.tween->target.key == key) {
      if (completeFirst) e.tween->Complete();
      e.tween->killed = true;
      ++count;
    } else {
      count += e.tween->KillNested(key, completeFirst);
    }
  }
  return count;
}

void SequenceCore::ReleaseFunctions() {
  TweenCore::ReleaseFunctions();
  for (auto& e : _entries) {
    e.callback = nullptr;
    if (e.tween) e.tween->ReleaseFunctions();
  }
}

// ------------------------------------------------------------------ handles

bool Tween::Editable() const { return _core && !_core->killed; }

// Like the setters below, does nothing on an empty handle or a killed tween, yet still returns the
// handle so calls can be chained.
Tween& Tween::SetEase(Ease ease) {
  if (Editable()) _core->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  if (Editable()) _core->delay = std::max(0.0, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (!Editable()) return *this;
  // Any negative count becomes -1, and 0 becomes 1.
  _core->loops = loops < 0 ? -1 : std::max(1, loops);
  _core->loopType = type;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (Editable()) _core->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(SceneObject* target) {
  if (!Editable()) return *this;
  // Cleared first so that no pointer of a former target stays behind; passing null therefore
  // unbinds the tween.
  _core->target = TweenTarget{};
  if (target) {
    _core->target.key = target;
    _core->target.life = target->SelfRef().Token();
    _core->target.object = target;
  }
  return *this;
}

Tween& Tween::SetTarget(Component* target) {
  if (!Editable()) return *this;
  _core->target = TweenTarget{};
  if (target) {
    _core->target.key = target;
    _core->target.life = target->SelfRef().Token();
    _core->target.component = target;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (Editable()) _core->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (Editable()) _core->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (Editable()) _core->onStepComplete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!Editable()) return;
  auto keep = _core;  // the completion callbacks may drop the last other handle
  // Completion has to come before the kill, since a killed tween ignores it.
  if (complete) keep->Complete();
  keep->killed = true;
}

void Tween::Complete() {
  if (!Editable()) return;
  auto keep = _core;
  keep->Complete();
  // A nested tween stays alive here because its sequence may still play it backwards or again.
  if (keep->complete && keep->autoKill && !keep->nested) keep->killed = true;
}

void Tween::Pause() {
  if (Editable()) _core->paused = true;
}

void Tween::Play() {
  if (Editable()) _core->paused = false;
}

void Tween::Restart() {
  // A nested tween's playhead belongs to its sequence, so it cannot restart alone.
  if (!Editable() || _core->nested) return;
  _core->Rewind();
  _core->paused = false;
}

bool Tween::IsActive() const { return _core && !_core->killed; }
bool Tween::IsPlaying() const { return IsActive() && !_core->paused && !_core->complete; }
bool Tween::IsComplete() const { return _core && _core->complete; }
double Tween::Elapsed() const { return _core ? _core->position : 0.0; }
double Tween::Duration() const { return _core ? _core->duration : 0.0; }
int Tween::CompletedLoops() const { return _core ? _core->completedLoops : 0; }

// The cast holds because a Sequence can only be built from a SequenceCore. It gives null for an
// empty handle, so callers check Editable first.
SequenceCore* Sequence::Seq() const { return static_cast<SequenceCore*>(_core.get()); }

bool Sequence::AcceptChild(const Tween& tween) const {
  if (!Editable()) return false;
  // The position is tested too, because during the delay a sequence has moved without having
  // started.
  if (_core->started || _core->position > 0) {
    Log::Warning("Sequence: nothing can be added once it has started");
    return false;
  }
  const auto& child = tween.Core();
  if (!child || child->killed) {
    Log::Warning("Sequence: an empty or killed tween cannot be added");
    return false;
  }
  if (child->nested) {
    Log::Warning("Sequence: the tween is already part of a sequence");
    return false;
  }
  if (child->started || child->position > 0) {
    Log::Warning("Sequence: the tween has already started playing on its own");
    return false;
  }
  if (child == _core || Contains(*child, _core.get())) {
    Log::Warning("Sequence: a sequence cannot contain itself");
    return false;
  }
  return true;
}

void Sequence::AddChild(double start, const Tween& tween) {
  auto child = tween.Core();
  if (child->Infinite()) {
    Log::Warning("Sequence: a tween looping for ever plays once inside a sequence");
    // An endless child would give the timeline an infinite duration, leaving no end to append to.
    child->loops = 1;
  }
  child->nested = true;
  Seq()->Add(SequenceCore::Entry{start, child, nullptr});
  Seq()->lastStart = start;
}

// Starts at the current end: after appending 1 s and joining 2 s, the next tween starts at 2.
Sequence& Sequence::Append(const Tween& tween) {
  if (AcceptChild(tween)) AddChild(Seq()->duration, tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (AcceptChild(tween)) AddChild(Seq()->lastStart, tween);
  return *this;
}

Sequence& Sequence::Insert(double time, const Tween& tween) {
  if (AcceptChild(tween)) AddChild(std::max(0.0, time), tween);
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  if (!Editable() || _core->started) return *this;
  // Taken before the end moves: after 1 s of tweens and a 0.5 s interval, Join places at 1 and
  // Append at 1.5.
  Seq()->lastStart = Seq()->duration;
  Seq()->duration += std::max(0.0, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (!Editable() || _core->started) return *this;
  double at = Seq()->duration;
  Seq()->Add(SequenceCore::Entry{at, nullptr, std::move(fn)});
  Seq()->lastStart = at;
  return *this;
}

Sequence& Sequence::InsertCallback(double time, std::function<void()> fn) {
  if (!Editable() || _core->started) return *this;
  // A time past the end extends the timeline to it: a callback at 3 s makes a 2 s sequence last 3
  // s.
  Seq()->Add(SequenceCore::Entry{std::max(0.0, time), nullptr, std::move(fn)});
  return *this;
}

}  // namespace Engine
