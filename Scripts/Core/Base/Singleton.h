#pragma once
// Single-instance services. Two families share one lifecycle contract:
//  - Singleton<T>: a plain process-wide object (event bus, advertising facade);
//  - StageAllSceneSingleton<T> and its variants: a component on a scene object, for services that
//    run routines or hear per-frame, pause and quit callbacks (scheduler, loaders, level store...).
// Both initialise once: the first Init() calls OnInit(); later calls do nothing.
#include <memory>
#include <string>

#include "Engine/core/Component.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/TypeName.h"

namespace Core::Base {

class IManagerBase {
public:
  virtual ~IManagerBase() = default;
  virtual void Init() = 0;
  virtual void OnInit() = 0;
  virtual void OnTerminate() = 0;
  virtual int GetHideFlag() = 0;
  virtual bool DestoryOnLoad() = 0;
};

template <class T>
class Singleton : public IManagerBase {
public:
  // The instance, made (and initialised) on first call.
  static T* Create() {
    if (!ms_instance) {
      ms_instance.reset(new T());
      ms_instance->Init();
    }
    return ms_instance.get();
  }
  // The instance or none; never creates.
  static T* Instance() { return ms_instance.get(); }
  // Ends the instance: OnTerminate when it was initialised, then it is gone.
  static void Terminate() {
    if (ms_instance && ms_instance->_Initialized) ms_instance->OnTerminate();
    ms_instance.reset();
  }
  bool Initialized() const { return _Initialized; }

  void Init() override {
    if (_Initialized) return;
    OnInit();
    _Initialized = true;
  }
  int GetHideFlag() override { return 1; }
  bool DestoryOnLoad() override { return true; }
  void OnInit() override {}
  void OnTerminate() override {}

protected:
  Singleton() = default;

private:
  bool _Initialized = false;
  static inline std::unique_ptr<T> ms_instance;
};

// Scene-bound single instance. `Create` finds one already placed in the loaded scenes, or makes
// an object named after the type with the component on it (kept across scene loads when
// DestoryOnLoad answers true). A placed instance registers itself when its object is created and
// initialises itself when its object starts.
template <class T>
class StageAllSceneSingleton : public Engine::Component, public IManagerBase {
public:
  static T* Create() {
    auto& runtime = Engine::Runtime::Current();
    if (T* existing = Instance()) return existing;
    if (T* found = runtime.FindComponentOfType<T>()) {
      _instance = found->template RefAs<T>();
      return found;
    }
    Engine::SceneObject* object = runtime.CreateObject(Engine::TypeNameOf<T>());
    T* component = object->AddComponent<T>();
    _instance = component->template RefAs<T>();
    if (component->DestoryOnLoad()) runtime.DontDestroyOnLoad(object);
    object->hideFlags = component->GetHideFlag();
    component->Init();
    return component;
  }
  // The instance or none; none again once its object has been destroyed.
  static T* Instance() { return _instance.Get(); }
  static void Terminate() {
    T* instance = Instance();
    if (instance && instance->_Initialized) instance->OnTerminate();
    if (instance) instance->_Initialized = false;
    _instance = nullptr;
  }
  bool Initialized() const { return _Initialized; }

  void Init() override {
    if (_Initialized) return;
    OnInit();
    _Initialized = true;
  }
  int GetHideFlag() override { return 1; }
  bool DestoryOnLoad() override { return true; }
  virtual void OnAppQuit() {}
  void OnInit() override {}
  void OnTerminate() override {}

  void Awake() override {
    if (!Instance()) _instance = this->template RefAs<T>();
  }
  void Start() override {
    if (!Instance()) {
      Engine::Log::Info(sceneObject()->GetName() + " (" + TypeName() + ")" + "not Init, please Check");
    }
    if (T* instance = Instance()) instance->Init();
  }
  void OnApplicationQuit() override { OnAppQuit(); }

protected:
  bool _Initialized = false;

private:
  static inline Engine::Ref<T> _instance;
};

// Shown in the hierarchy and kept across scene loads: the variant every long-lived service uses.
template <class T>
class StageAllSceneSingletonVisible : public StageAllSceneSingleton<T> {
public:
  int GetHideFlag() override { return 0; }
  bool DestoryOnLoad() override { return true; }
};

// Bound to one scene: not kept across scene loads; destroying it ends the service.
template <class T>
class StageSingleton : public StageAllSceneSingleton<T> {
public:
  int GetHideFlag() override { return 0; }
  bool DestoryOnLoad() override { return false; }
  void OnDestroy() override {
    if (StageAllSceneSingleton<T>::Instance() == static_cast<T*>(this)) StageAllSceneSingleton<T>::Terminate();
  }
};

template <class T>
class StageSingletonVisible : public StageSingleton<T> {};

}  // namespace Core::Base
