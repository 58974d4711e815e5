/*
 * Repeats actions, or runs them once, in coroutines that wait on the engine's timer. Schedule
 * starts Repeat and files the routine's id under the action, which is how Unschedule finds the
 * routine to stop. ScheduleOnce files nothing, so its routine stays out of the map.
 */
#include "Core/Utils/IScheduler.h"

#include <vector>

#include "Engine/core/Log.h"

namespace Core::Utils {

Action::Action(std::function<void()> fn) {
  if (fn) {
    auto body = std::make_shared<Body>();
    body->fn = std::move(fn);
    _body = std::move(body);
  }
}

Action::operator bool() const { return !IsNone() && !TargetGone(); }

void Action::operator()() const {
  if (!*this) return;
  auto keep = _body;  // the call may unschedule (and drop) the last other copy
  keep->fn();
}

void IScheduler::Schedule(const Action& action, float interval) {
  if (action.IsNone() || scheduledActions.count(action)) return;
  Engine::RoutineId id = StartRoutine(Repeat(action, interval));
  if (id == 0) {
    Engine::Log::Warning("IScheduler: the scheduler's object is inactive; the action was not scheduled");
    return;
  }
  scheduledActions.emplace(action, id);
}

void IScheduler::ScheduleOnce(const Action& action, float delay) {
  if (action.IsNone()) return;
  StartRoutine(Once(action, delay));
}

void IScheduler::Unschedule(const Action& action) {
  auto it = scheduledActions.find(action);
  if (it == scheduledActions.end()) return;
  StopRoutine(it->second);
  scheduledActions.erase(it);
}

void IScheduler::UnscheduleAllByKey(const void* targetKey) {
  if (!targetKey) return;
  // Matches are copied out first, because Unschedule erases from the map this loop is walking.
  std::vector<Action> bound;
  for (auto& [action, id] : scheduledActions)
    if (action.Target() == targetKey) bound.push_back(action);
  for (auto& action : bound) Unschedule(action);
}

// The action is taken by value: the coroutine outlives the call to Schedule, so a reference could
// dangle.
Engine::Routine IScheduler::Repeat(Action action, double interval) {
  while (true) {
    co_await Engine::WaitSeconds(interval);
    if (action.TargetGone()) {
      // Its owner is gone without unscheduling it: forget it rather than tick for nothing.
      scheduledActions.erase(action);
      co_return;
    }
    action();
  }
}

Engine::Routine IScheduler::Once(Action action, double delay) {
  co_await Engine::WaitSeconds(delay);
  // No check for a destroyed target is needed here, as the call operator makes it.
  action();
}

}  // namespace Core::Utils
