/*
 * Owns the scene objects and runs their lifecycle, scene changes, routines and timers. Destroy,
 * LoadScene, StopRoutine and CancelTimer only mark or queue; FlushDestroyed, ApplySceneLoad and
 * the routine step finish the work later, so callbacks can ask for changes while lists are being
 * walked. Components wake through WakeComponent and then wait in a start queue or sit in an update
 * list, which MarkEnabled and MarkDisabled keep in step with _enableCalled. Links between objects
 * are raw pointers, and life tokens tell whether a target still exists.
 */
#include "Engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "Engine/core/Log.h"

namespace Engine {
namespace {
Runtime* g_current = nullptr;
}

// A null clock is replaced by a fixed-step one. The runtime that was current is remembered, so
// runtimes can nest and the destructor can hand the role back.
Runtime::Runtime(std::unique_ptr<IClock> clock) : _clock(std::move(clock)), _previous(g_current) {
  if (!_clock) _clock = std::make_unique<FixedStepClock>();
  _startup.Start();
  g_current = this;
}

Runtime::~Runtime() {
  _quitting = true;
  // Routines first: their frames may hold handles to objects that are about to go.
  for (auto& r : _routines)
    if (r.handle) r.handle.destroy();
  _routines.clear();
  _timers.clear();
  // Objects leave by the normal path, so OnDisable and OnDestroy still run, and they run before
  // g_current is handed back.
  for (auto* root : RootObjects()) Destroy(root);
  FlushDestroyed();
  _tweenStep.reset();
  if (g_current == this) g_current = _previous;
}

Runtime& Runtime::Current() {
  // The assert disappears under NDEBUG; a caller unsure whether a runtime exists should use
  // CurrentOrNull.
  assert(g_current && "no Engine::Runtime exists");
  return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------- objects

SceneObject* Runtime::CreateObject(std::string name, SceneObject* parent) {
  unsigned long long id = _nextObjectId++;
  auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), id));
  SceneObject* raw = object.get();
  // The map owns the object. _parent and _childOrder are plain links that DestroyNow has to cut.
  _objects.emplace(id, std::move(object));
  if (parent) {
    raw->_parent = parent;
    parent->_childOrder.push_back(raw);
  }
  return raw;
}

// Copies the tree without waking anything; Instantiate does that afterwards. Components and
// children already marked for destruction are skipped.
SceneObject* Runtime::CloneTree(const SceneObject& source, SceneObject* parent) {
  SceneObject* copy = CreateObject(source._name, parent);
  copy->layer = source.layer;
  copy->hideFlags = source.hideFlags;
  copy->_activeSelf = source._activeSelf;
  copy->localPosition = source.localPosition;
  copy->localRotation = source.localRotation;
  copy->localScale = source.localScale;
  for (auto& component : source._components) {
    if (component->_destroyMarked) continue;
    if (!component->_cloner) {
      Log::Warning("Instantiate: component " + component->TypeName() + " of " + source._name +
                   " cannot be copied and was left out");
      continue;
    }
    auto clone = component->_cloner(*component);
    // Passed on so that the copy can itself be cloned.
    clone->_cloner = component->_cloner;
    clone->_hasUpdate = component->_hasUpdate;
    clone->_object = copy;
    Component* raw = clone.get();
    copy->_components.push_back(std::move(clone));
    RegisterComponent(raw);
  }
  for (auto* child : source._childOrder)
    if (!child->_destroyMarked) CloneTree(*child, copy);
  return copy;
}

SceneObject* Runtime::Instantiate(const SceneObject& source, SceneObject* parent) {
  SceneObject* copy = CloneTree(source, parent);
  // The whole tree exists before any of it wakes, so Awake can find its children.
  if (copy->activeInHierarchy()) ActivateSubtree(copy);
  return copy;
}

// Only marks the subtree and queues its top object, so pointers to it stay usable until
// FlushDestroyed. A second call on any marked object does nothing.
void Runtime::Destroy(SceneObject* object) {
  if (!object || object->_destroyMarked) return;
  std::vector<SceneObject*> subtree;
  object->CollectSubtree(subtree);
  for (auto* o : subtree) o->_destroyMarked = true;
  // Queued by id, not pointer: if a parent's destruction removes the object first, the later
  // look-up simply finds nothing.
  _pendingDestroy.push_back(object->_id);
}

void Runtime::Destroy(Component* component) {
  if (!component || component->_destroyMarked) return;
  component->_destroyMarked = true;
  _pendingComponentDestroy.push_back(component);
}

void Runtime::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  // The flag goes on the root, so passing a child keeps its whole tree.
  object->Root()->_keptAcrossScenes = true;
}

bool Runtime::IsKeptAcrossScenes(const SceneObject* object) const {
  const SceneObject* o = object;
  while (o->_parent) o = o->_parent;
  return o->_keptAcrossScenes;
}

// Returns a separate list, so callers can destroy objects while walking it. Roots already marked
// for destruction are included.
std::vector<SceneObject*> Runtime::RootObjects() const {
  std::vector<SceneObject*> roots;
  for (auto& [id, object] : _objects)
    if (!object->_parent) roots.push_back(object.get());
  return roots;
}

// Linear scan in map order; inactive objects are found too, and with duplicate names the first
// match wins.
SceneObject* Runtime::FindObject(const std::string& name) const {
  for (auto& [id, object] : _objects)
    if (!object->_destroyMarked && object->_name == name) return object.get();
  return nullptr;
}

void Runtime::DestroyNow(SceneObject* object) {
  std::vector<SceneObject*> subtree;
  object->CollectSubtree(subtree);
  bool wasActive = object->activeInHierarchy();
  // Switch the subtree off first (OnDisable), then tell every awake component it is going.
  if (wasActive) {
    for (auto* o : subtree)
      for (auto& c : o->_components)
        if (c->_enableCalled) {
          // Cleared before the callback, so if OnDisable leads back here the component is not
          // disabled twice.
          MarkDisabled(c.get());
          c->OnDisable();
        }
  }
  for (auto* o : subtree)
    for (auto& c : o->_components)
      if (c->_awoken) c->OnDestroy();
  StopRoutinesOf(object);
  for (auto* o : subtree) {
    StopRoutinesOf(o);
    for (auto& t : _timers)
      if (t.owner == o) t.cancelled = true;
  }
  // Unlinked only after the callbacks, which can therefore still reach the parent.
  if (object->_parent) std::erase(object->_parent->_childOrder, object);
  object->_parent = nullptr;
  // Children go before their parent so no object outlives the one that points to it.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    SceneObject* o = *it;
    for (auto& c : o->_components) {
      // The start queue and update list hold raw pointers, so the component must leave both before
      // the erase below frees it.
      Unlist(c.get());
      c->_life.End();
      // The slot is emptied rather than erased, because erasing would shift later components away
      // from their stored _updateSlot. FlushDestroyed closes the gaps.
      if (c->_updateSlot < _components.size() && _components[c->_updateSlot] == c.get())
        _components[c->_updateSlot] = nullptr;
    }
    _componentsDirty = true;
    _objects.erase(o->_id);
  }
}

void Runtime::DestroyComponentNow(Component* component) {
  SceneObject* owner = component->_object;
  if (component->_enableCalled) {
    MarkDisabled(component);
    component->OnDisable();
  }
  if (component->_awoken) component->OnDestroy();
  StopRoutinesOf(owner, component);
  Unlist(component);
  if (component->_updateSlot < _components.size() && _components[component->_updateSlot] == component)
    _components[component->_updateSlot] = nullptr;
  _componentsDirty = true;
  component->_life.End();
  auto& list = owner->_components;
  // This frees the component, so nothing may touch it afterwards.
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; }), list.end());
}

void Runtime::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!_pendingDestroy.empty() || !_pendingComponentDestroy.empty()) {
    // Taken out of the member first, because OnDisable and OnDestroy may queue more while this
    // batch runs. Components go before objects, since they are queued as raw pointers and erasing
    // an object frees its components.
    auto components = std::move(_pendingComponentDestroy);
    _pendingComponentDestroy.clear();
    for (auto* c : components)
      if (c->_object && !c->_object->_destroyMarked) DestroyComponentNow(c);
    auto objects = std::move(_pendingDestroy);
    _pendingDestroy.clear();
    for (auto id : objects) {
      // An object may already be gone with a parent destroyed earlier in this batch.
      auto it = _objects.find(id);
      if (it != _objects.end()) DestroyNow(it->second.get());
    }
  }
  if (_componentsDirty) {
    std::erase(_components, nullptr);
    // With slots A, null, C, compaction leaves A, C and C's slot changes from 2 to 1.
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->_updateSlot = i;
    _componentsDirty = false;
  }
  std::erase_if(_timers, [](const TimerEntry& t) { return t.cancelled || t.ownerLife.expired(); });
}

// ---------------------------------------------------------------- lifecycle plumbing

void Runtime::RegisterComponent(Component* component) {
  // This number is the component's key in the start queue and the update list, for adding and
  // removing alike, so it must not change while the component is listed.
  component->_seq = _nextComponentSeq++;
  component->_updateSlot = _components.size();
  _components.push_back(component);
}

// Awake runs once, even on a disabled component; OnEnable also needs the component enabled and its
// object active.
void Runtime::WakeComponent(Component* component) {
  auto life = component->_life.Watch();
  if (!component->_awoken) {
    component->_awoken = true;
    component->Awake();
    // Awake may have destroyed the component, so the token is checked before the pointer is used
    // again.
    if (life.expired() || component->_destroyMarked) return;
  }
  if (component->_enabled && !component->_enableCalled && component->_object->activeInHierarchy()) {
    // Marked before the callback, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    MarkEnabled(component);
    component->OnEnable();
  }
}

void Runtime::ActivateSubtree(SceneObject* object) {
  std::vector<SceneObject*> subtree;
  object->CollectSubtree(subtree);
  for (auto* o : subtree) {
    // Checked per object at its turn, since an earlier Awake may have switched it off or destroyed
    // it.
    if (!o->activeInHierarchy() || o->_destroyMarked) continue;
    // Index loop: Awake may add components to the same object.
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component* c = o->_components[i].get();
      if (!c->_destroyMarked) WakeComponent(c);
    }
  }
}

// Components are told only if they had been enabled. Routines are stopped for good and do not
// continue on reactivation; timers are left alone.
void Runtime::DeactivateSubtree(SceneObject* object) {
  std::vector<SceneObject*> subtree;
  object->CollectSubtree(subtree);
  for (auto* o : subtree) {
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component* c = o->_components[i].get();
      if (c->_enableCalled) {
        MarkDisabled(c);
        c->OnDisable();
      }
    }
    StopRoutinesOf(o);
  }
}

void Runtime::ComponentEnabledChanged(Component* component) {
  // On an inactive object nothing happens now; ActivateSubtree reads _enabled when the object
  // comes on.
  if (component->_destroyMarked || !component->_object->activeInHierarchy()) return;
  if (component->_enabled) {
    WakeComponent(component);
  } else if (component->_enableCalled) {
    MarkDisabled(component);
    component->OnDisable();
  }
}

// A component that has not started goes to the start queue, whether or not it has an update. One
// that has started goes straight back to the update list, if it has an update.
void Runtime::MarkEnabled(Component* component) {
  component->_enableCalled = true;
  if (!component->_started) {
    if (!component->_inStartQueue) {
      _startQueue.emplace(component->_seq, component);
      component->_inStartQueue = true;
    }
  } else if (component->_hasUpdate && !component->_inUpdateList) {
    _updateList.Add(component, component->_seq);
    component->_inUpdateList = true;
  }
}

void Runtime::MarkDisabled(Component* component) {
  component->_enableCalled = false;
  Unlist(component);
}

// The two flags make repeated calls harmless, so destruction can call this after MarkDisabled
// already has.
void Runtime::Unlist(Component* component) {
  if (component->_inStartQueue) {
    _startQueue.erase(component->_seq);
    component->_inStartQueue = false;
  }
  if (component->_inUpdateList) {
    _updateList.Remove(component, component->_seq);
    component->_inUpdateList = false;
  }
}

void Runtime::SendApplicationPause(bool paused) {
  // Walks a copy because a callback may create components and reallocate the vector. Disabled
  // components are told too, as long as they have awoken.
  auto components = _components;
  for (auto* c : components)
    if (c && c->_awoken && !c->_destroyMarked) c->OnApplicationPause(paused);
}

void Runtime::SendApplicationQuit() {
  _quitting = true;
  auto components = _components;
  for (auto* c : components)
    if (c && c->_awoken && !c->_destroyMarked) c->OnApplicationQuit();
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) { _scenes[name] = std::move(builder); }

bool Runtime::HasScene(const std::string& name) const { return _scenes.count(name) > 0; }

// Only records the request. A later call before the switch replaces both the scene and its
// callback; an unknown name is logged and its callback is not called.
void Runtime::LoadScene(const std::string& name, std::function<void()> loaded) {
  if (!HasScene(name)) {
    Log::Error("Scene not found: " + name);
    return;
  }
  _sceneLoadPending = true;
  _pendingScene = name;
  _pendingSceneLoaded = std::move(loaded);
}

void Runtime::ApplySceneLoad() {
  if (!_sceneLoadPending) return;
  // The request is cleared and moved out first, so a callback or the builder can ask for another
  // scene without this call wiping it.
  _sceneLoadPending = false;
  std::string name = std::move(_pendingScene);
  auto loaded = std::move(_pendingSceneLoaded);
  _pendingSceneLoaded = nullptr;
  for (auto* root : RootObjects())
    if (!root->_keptAcrossScenes) Destroy(root);
  // Old objects are gone, with their OnDestroy run, before the builder creates new ones.
  FlushDestroyed();
  _activeScene = name;
  auto it = _scenes.find(name);
  if (it != _scenes.end() && it->second) it->second(*this);
  if (loaded) loaded();
}

// ---------------------------------------------------------------- routines

void Runtime::BeginWait(RoutineWait& wait) const {
  wait.startFrame = _frameCount;
  wait.startTime = _time;
}

void WaitFrames::await_suspend(Routine::Handle h) const {
  auto& wait = h.promise().wait;
  // Clears leftovers of the previous wait, such as an old condition.
  wait = RoutineWait{};
  wait.kind = RoutineWait::Kind::Frames;
  // Zero and negative counts become 1, so the routine does not resume in the same frame.
  wait.frames = frames < 1 ? 1 : frames;
  Runtime::Current().BeginWait(wait);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& wait = h.promise().wait;
  wait = RoutineWait{};
  wait.kind = RoutineWait::Kind::Seconds;
  wait.seconds = seconds;
  Runtime::Current().BeginWait(wait);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  auto& wait = h.promise().wait;
  wait = RoutineWait{};
  wait.kind = RoutineWait::Kind::RealSeconds;
  wait.seconds = seconds;
  Runtime& runtime = Runtime::Current();
  runtime.BeginWait(wait);
  // Only this wait reads the real clock: every other wait begins without that call.
  wait.startRealTime = runtime.realtimeSinceStartup();
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  auto& wait = h.promise().wait;
  wait = RoutineWait{};
  wait.kind = RoutineWait::Kind::Until;
  wait.until = condition;
  Runtime::Current().BeginWait(wait);
}

RoutineId Runtime::StartRoutine(SceneObject* owner, Component* ownerComponent, Routine routine) {
  if (!routine.Valid()) return 0;
  if (!owner || owner->_destroyMarked || !owner->activeInHierarchy()) {
    Log::Warning("Routine not started: its object " + (owner ? owner->GetName() : std::string("(none)")) +
                 " is inactive or destroyed");
    return 0;
  }
  // Release makes the entry responsible for destroying the coroutine frame. On the early returns
  // above, the Routine's own destructor frees it instead.
  RoutineEntry entry{_nextRoutineId++, routine.Release(), owner, owner->_life.Watch(),
                     ownerComponent ? ownerComponent->_life.Watch() : std::weak_ptr<char>(), ownerComponent};
  RoutineId id = entry.id;
  _routines.push_back(std::move(entry));
  // Run at once up to the first wait.
  if (!ResumeRoutine(_routines.back())) {
    // Look it up again: the routine may have started others and moved the vector. Finished
    // frames are freed by the routine step.
    for (auto& r : _routines)
      if (r.id == id) r.stopped = true;
    return 0;
  }
  return id;
}

bool Runtime::ResumeRoutine(RoutineEntry& entry) {
  // Copy the handle: resuming may start routines and move `entry`.
  Routine::Handle handle = entry.handle;
  ++_routineDepth;
  // The promise stores whatever the body throws, so resume returns normally and the depth count is
  // restored.
  handle.resume();
  --_routineDepth;
  if (handle.promise().error) {
    try {
      std::rethrow_exception(handle.promise().error);
    } catch (const std::exception& e) {
      Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
      Log::Error("Routine stopped by an exception");
    }
    return false;
  }
  // final_suspend keeps a finished frame in existence, which is what allows done() and the promise
  // to be read here.
  return !handle.done();
}

// A one-frame wait begun in frame 10 is ready in frame 11. A 0.5 second wait begun at time 2.0 is
// ready at 2.5, with 1e-9 absorbing rounding in the summed time. The frame check makes even a
// zero-second wait last until the next frame.
bool Runtime::RoutineReady(const RoutineEntry& entry) const {
  const RoutineWait& wait = entry.handle.promise().wait;
  switch (wait.kind) {
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::Frames: return _frameCount >= wait.startFrame + wait.frames;
    case RoutineWait::Kind::Seconds:
      return _frameCount > wait.startFrame && _time + 1e-9 >= wait.startTime + wait.seconds;
    case RoutineWait::Kind::RealSeconds:
      return _frameCount > wait.startFrame && realtimeSinceStartup() + 1e-9 >= wait.startRealTime + wait.seconds;
    case RoutineWait::Kind::Until: return _frameCount > wait.startFrame && (!wait.until || wait.until());
  }
  return true;
}

// Only flags the entry, so a routine may stop itself; destroying a coroutine frame while it runs
// would be undefined behaviour.
void Runtime::StopRoutine(RoutineId id) {
  for (auto& r : _routines)
    if (r.id == id) r.stopped = true;
}

// A null ownerComponent matches every routine on the owner, including those started by its
// components.
void Runtime::StopRoutinesOf(const SceneObject* owner, const Component* ownerComponent) {
  for (auto& r : _routines)
    if (r.owner == owner && (!ownerComponent || r.component == ownerComponent)) r.stopped = true;
}

size_t Runtime::RunningRoutineCount() const {
  size_t n = 0;
  for (auto& r : _routines) n += !r.stopped && r.handle;
  return n;
}

// ---------------------------------------------------------------- timers

void Runtime::AddTimer(SceneObject* owner, const std::string& name, std::function<void()> action, double delay,
                       double period) {
  // The due time is absolute game time: a delay of 2 added at time 3 is due at 5. The owner must
  // not be null.
  _timers.push_back(TimerEntry{owner, owner->_life.Watch(), name, std::move(action), _time + delay, period});
}

void Runtime::CancelTimer(const SceneObject* owner, const std::string& name) {
  // Cancels every timer of that name on the owner. Entries stay in the list until FlushDestroyed
  // removes them, which is why HasTimer checks the flag.
  for (auto& t : _timers)
    if (t.owner == owner && t.name == name) t.cancelled = true;
}

bool Runtime::HasTimer(const SceneObject* owner, const std::string& name) const {
  for (auto& t : _timers)
    if (t.owner == owner && t.name == name && !t.cancelled && !t.ownerLife.expired()) return true;
  return false;
}

}  // namespace Engine
