#pragma once
// The runtime: owns every scene object, the frame clock, the routines and timers, the input state
// and the main-thread queue, and runs one frame at a time (see FrameLoop.cpp for the order).
// One runtime is current per process; tests create their own on a fixed-step clock.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/core/Clock.h"
#include "Engine/core/MainThreadQueue.h"
#include "Engine/core/Routine.h"
#include "Engine/core/SceneObject.h"
#include "Engine/core/UpdateList.h"
#include "Engine/input/Input.h"

namespace Engine {

// Steps that other engine areas plug into the frame (tweens, drawing).
class IFrameStep {
public:
  virtual ~IFrameStep() = default;
  virtual void Step(Runtime& runtime) = 0;
};

class Runtime {
public:
  explicit Runtime(std::unique_ptr<IClock> clock = std::make_unique<FixedStepClock>());
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime created last and still alive.
  static Runtime& Current();
  static Runtime* CurrentOrNull();

  // ---- objects
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // Copies `source` with its components and children under `parent` (none: a root in the active
  // scene). Components that cannot be copied are left out with a warning.
  SceneObject* Instantiate(const SceneObject& source, SceneObject* parent = nullptr);
  // Marks for destruction at the end of the frame (with all children).
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Keeps a root object (and everything under it) alive across scene loads.
  void DontDestroyOnLoad(SceneObject* object);
  bool IsKeptAcrossScenes(const SceneObject* object) const;
  std::vector<SceneObject*> RootObjects() const;
  SceneObject* FindObject(const std::string& name) const;  // first live object with that name

  template <class T>
  T* FindComponentOfType() const {
    for (auto& [id, object] : _objects)
      if (!object->IsDestroyed())
        if (auto* t = object->template GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponentsOfType() const {
    std::vector<T*> out;
    for (auto& [id, object] : _objects)
      if (!object->IsDestroyed())
        for (auto* t : object->template GetComponents<T>()) out.push_back(t);
    return out;
  }
  size_t ObjectCount() const { return _objects.size(); }
  // Components whose Update runs each frame now, and those waiting for their Start.
  size_t UpdatingComponentCount() const { return _updateList.size(); }
  size_t StartingComponentCount() const { return _startQueue.size(); }

  // ---- scenes
  using SceneBuilder = std::function<void(Runtime&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  // Replaces the active scene at the end of the frame: every object not kept across scenes is
  // destroyed, then the scene's builder runs and `loaded` is called. Unknown names log an error.
  void LoadScene(const std::string& name, std::function<void()> loaded = nullptr);
  const std::string& ActiveSceneName() const { return _activeScene; }

  // ---- time (game seconds advance by the clock's step each frame)
  double time() const { return _time; }
  float deltaTime() const { return static_cast<float>(_deltaTime); }
  double deltaTimeExact() const { return _deltaTime; }
  long long frameCount() const { return _frameCount; }
  // Real seconds since the runtime was made, on the monotonic clock unless a source was set.
  double realtimeSinceStartup() const { return _realTime ? _realTime() : _startup.ElapsedSeconds(); }
  // Replaces where real time is read (none: the monotonic clock again). Tests that run time-outs
  // on a fixed-step clock let real time follow game time.
  void SetRealTimeSource(std::function<double()> now) { _realTime = std::move(now); }
  int targetFrameRate = 60;
  IClock& clock() { return *_clock; }

  // ---- frames
  void Tick();
  void RunFrames(int count);
  // Runs frames until `done` answers true or `maxFrames` have run; returns whether it became true.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);

  // ---- application state
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }
  bool IsQuitting() const { return _quitting; }

  // ---- services
  MainThreadQueue& mainThread() { return _mainThread; }
  Input& input() { return _input; }
  void SetInputSource(IInputSource* source) { _inputSource = source; }
  void SetTweenStep(std::unique_ptr<IFrameStep> step) { _tweenStep = std::move(step); }
  IFrameStep* TweenStep() const { return _tweenStep.get(); }
  void SetDrawStep(IFrameStep* step) { _drawStep = step; }
  IFrameStep* DrawStep() const { return _drawStep; }

  // ---- routines and timers (used by SceneObject and Component)
  RoutineId StartRoutine(SceneObject* owner, Component* ownerComponent, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const SceneObject* owner, const Component* ownerComponent = nullptr);
  size_t RunningRoutineCount() const;
  void AddTimer(SceneObject* owner, const std::string& name, std::function<void()> action, double delay,
                double period);
  void CancelTimer(const SceneObject* owner, const std::string& name);
  bool HasTimer(const SceneObject* owner, const std::string& name) const;
  // Called by awaitables when a routine suspends.
  void BeginWait(RoutineWait& wait) const;

private:
  friend class SceneObject;
  friend class Component;

  struct RoutineEntry {
    RoutineId id;
    Routine::Handle handle;
    SceneObject* owner;
    std::weak_ptr<char> ownerLife;
    std::weak_ptr<char> componentLife;
    const Component* component;
    bool stopped = false;
  };
  struct TimerEntry {
    SceneObject* owner;
    std::weak_ptr<char> ownerLife;
    std::string name;
    std::function<void()> action;
    double nextTime;
    double period;
    bool cancelled = false;
  };

  // Frame steps, in the order Tick runs them.
  void RunTimers();
  void RunStarts();
  void RunUpdates();
  void RunRoutines();
  void FlushDestroyed();
  void ApplySceneLoad();

  // Lifecycle plumbing.
  void RegisterComponent(Component* component);
  void WakeComponent(Component* component);
  void ActivateSubtree(SceneObject* object);    // Awake/OnEnable for what just became active
  void DeactivateSubtree(SceneObject* object);  // OnDisable and routine stop for what just went inactive
  void ComponentEnabledChanged(Component* component);
  // The enabled-and-active state of a component changes: OnEnable/OnDisable bookkeeping and the
  // start and update lists (the callback itself is the caller's).
  void MarkEnabled(Component* component);
  void MarkDisabled(Component* component);
  void Unlist(Component* component);
  bool ResumeRoutine(RoutineEntry& entry);      // false when the routine is finished
  bool RoutineReady(const RoutineEntry& entry) const;
  void DestroyNow(SceneObject* object);
  void DestroyComponentNow(Component* component);
  SceneObject* CloneTree(const SceneObject& source, SceneObject* parent);

  std::unique_ptr<IClock> _clock;
  Stopwatch _startup;
  std::function<double()> _realTime;
  double _time = 0;
  double _deltaTime = 0;
  long long _frameCount = 0;

  unsigned long long _nextObjectId = 1;
  std::map<unsigned long long, std::unique_ptr<SceneObject>> _objects;  // by id = creation order
  std::vector<Component*> _components;  // creation order; null where one was removed
  bool _componentsDirty = false;
  uint64_t _nextComponentSeq = 1;
  // Enabled on an active object and not started yet, by creation order; and started, enabled on
  // an active object and with an Update of their own. Kept up to date by the lifecycle plumbing
  // so a frame touches only these.
  std::map<uint64_t, Component*> _startQueue;
  UpdateList _updateList;
  std::vector<unsigned long long> _pendingDestroy;  // object ids
  std::vector<Component*> _pendingComponentDestroy;

  std::map<std::string, SceneBuilder> _scenes;
  std::string _activeScene;
  bool _sceneLoadPending = false;
  std::string _pendingScene;
  std::function<void()> _pendingSceneLoaded;

  RoutineId _nextRoutineId = 1;
  std::vector<RoutineEntry> _routines;
  int _routineDepth = 0;
  std::vector<TimerEntry> _timers;

  MainThreadQueue _mainThread;
  Input _input;
  IInputSource* _inputSource = nullptr;
  std::unique_ptr<IFrameStep> _tweenStep;
  IFrameStep* _drawStep = nullptr;
  bool _quitRequested = false;
  bool _quitting = false;
  Runtime* _previous = nullptr;
};

}  // namespace Engine
