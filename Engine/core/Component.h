#pragma once
// A behaviour attached to a scene object. Lifecycle callbacks, in the order the runtime calls them:
//   Awake        once, when the component exists on an object that is active in the hierarchy
//                (at AddComponent, or later at the object's first activation)
//   OnEnable     each time it becomes enabled on an active object (right after Awake the first time)
//   Start        once, in the per-frame step of the first frame it is enabled, before its first Update
//   Update       once per frame while enabled on an active object, in component creation order
//   OnDisable    each time it stops being enabled-and-active (also just before OnDestroy)
//   OnDestroy    once, at the end of the frame in which it or its object was destroyed
//   OnApplicationPause(bool) / OnApplicationQuit   when the host pauses, resumes or quits the app
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Engine/core/Ref.h"
#include "Engine/core/Routine.h"

namespace Engine {

class SceneObject;
class Runtime;

class Component {
public:
  Component() = default;
  // Copies (used when an object is created from a template) start a fresh life: not awake, not
  // started, owned by no object yet.
  Component(const Component& other) : _enabled(other._enabled), _hasUpdate(other._hasUpdate) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject* sceneObject() const { return _object; }
  Runtime& runtime() const;
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return _destroyMarked; }
  Ref<Component> SelfRef() { return Ref<Component>(this, _life); }
  template <class T>
  Ref<T> RefAs() {
    return Ref<T>(static_cast<T*>(this), _life);
  }

  template <class T>
  T* GetComponent() const;

  // Routines owned by this component: they stop when it or its object is destroyed, or when its
  // object is switched off.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  // A readable type name for logs; components may override.
  virtual std::string TypeName() const;

private:
  friend class SceneObject;
  friend class Runtime;
  SceneObject* _object = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableCalled = false;
  bool _destroyMarked = false;
  // False when the type leaves Update as the empty default: the runtime then keeps it out of the
  // per-frame update list (set by SceneObject::AddComponent from the type).
  bool _hasUpdate = true;
  bool _inStartQueue = false;  // in the runtime's list of components waiting to start
  bool _inUpdateList = false;  // in the runtime's per-frame update list
  size_t _updateSlot = 0;
  uint64_t _seq = 0;  // creation order among the runtime's components
  std::unique_ptr<Component> (*_cloner)(const Component&) = nullptr;
  LifeToken _life;
};

}  // namespace Engine
