#pragma once
// The scheduler: runs an action every N seconds, or once after a delay. Its timers are timed
// routines on its own scene object, so they advance with the frame loop (routine step) and stop
// when the scheduler's object goes. Views reach it through their base class and cancel their
// timers with UnscheduleAllByTarget when they are destroyed.
//
// Actions carry an identity so that the same action can be found again:
//
//   Core::Utils::Action tick = Core::Utils::Action::Bind(this, [this] { Refresh(); });
//   IScheduler::Create()->Schedule(tick, 1.0f);   // every second, first call after one second
//   IScheduler::Instance()->Unschedule(tick);      // the same Action (or a copy) stops it
//   IScheduler::Instance()->UnscheduleAllByTarget(this);
#include <functional>
#include <map>
#include <memory>
#include <type_traits>

#include "Core/Base/Singleton.h"
#include "Engine/core/Ref.h"

namespace Core::Utils {

// A callable with an identity. Copies share the identity (and compare equal); two Actions made
// separately from the same lambda are different actions. An action may be bound to a target:
//  - the target's address identifies it for UnscheduleAllByTarget; it is never dereferenced;
//  - when the target is a scene object or a component, the action also watches its life and
//    does nothing once the target has been destroyed, so a timer can never call into a dead
//    object.
class Action {
public:
  Action() = default;  // none: calling it does nothing
  Action(std::function<void()> fn);  // NOLINT: implicit, so a lambda can be passed directly
  Action(std::nullptr_t) {}

  template <class T>
  static Action Bind(T* target, std::function<void()> fn) {
    Action action(std::move(fn));
    if (!action._body) return action;
    Body* body = action._body.get();
    body->target = TargetKey(target);
    if constexpr (std::is_base_of_v<Engine::Component, T> || std::is_same_v<std::remove_cv_t<T>, Engine::SceneObject>) {
      if (target) {
        body->watchesLife = true;
        body->life = const_cast<std::remove_cv_t<T>*>(target)->SelfRef().Token();
      }
    }
    return action;
  }
  // The address that identifies `target` in Bind and UnscheduleAllByTarget: the start of the
  // whole object, so a pointer to any of its base classes finds the same actions.
  template <class T>
  static const void* TargetKey(T* target) {
    if constexpr (std::is_polymorphic_v<T>)
      return target ? dynamic_cast<const void*>(target) : nullptr;
    else
      return target;
  }

  void operator()() const;
  // Holds a function, and its bound target (if it watches one) is still alive.
  explicit operator bool() const;
  bool IsNone() const { return !_body || !_body->fn; }
  bool TargetGone() const { return _body && _body->watchesLife && _body->life.expired(); }
  const void* Target() const { return _body ? _body->target : nullptr; }
  bool operator==(const Action& other) const { return _body == other._body; }
  bool operator<(const Action& other) const { return std::less<const void*>()(_body.get(), other._body.get()); }

private:
  struct Body {
    std::function<void()> fn;
    const void* target = nullptr;
    bool watchesLife = false;
    std::weak_ptr<char> life;
  };
  std::shared_ptr<Body> _body;
};

class IScheduler : public Base::StageAllSceneSingletonVisible<IScheduler> {
public:
  // Calls `action` every `interval` seconds, the first time one interval from now. Does nothing
  // when this action is already scheduled, or is none.
  void Schedule(const Action& action, float interval);
  // Calls `action` once after `delay` seconds. Not registered: it cannot be unscheduled.
  void ScheduleOnce(const Action& action, float delay);
  // Stops repeating `action` and forgets it; nothing when it is not scheduled.
  void Unschedule(const Action& action);
  // Unschedules every scheduled action bound to `target`.
  template <class T>
  void UnscheduleAllByTarget(T* target) {
    UnscheduleAllByKey(Action::TargetKey(target));
  }
  void UnscheduleAllByKey(const void* targetKey);

  bool IsScheduled(const Action& action) const { return scheduledActions.count(action) > 0; }
  size_t ScheduledCount() const { return scheduledActions.size(); }

  // Repeating actions and the routine that repeats each.
  std::map<Action, Engine::RoutineId> scheduledActions;

private:
  Engine::Routine Repeat(Action action, double interval);
  Engine::Routine Once(Action action, double delay);
};

}  // namespace Core::Utils
