#pragma once
// A scene object: name, active flag, layer, hide flags, a place in a parent/children tree, a local
// transform (position, rotation about z in degrees, scale) and a list of components.
// Objects are created and destroyed through the Runtime; destruction is deferred to the end of
// the frame. Hold a Ref<SceneObject> (SelfRef()) to know when an object is gone.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "Engine/core/Component.h"
#include "Engine/core/Math.h"
#include "Engine/core/Ref.h"
#include "Engine/core/Routine.h"

namespace Engine {

class Runtime;

// A component as a T (a component type or an interface), or null. What a component's own type
// gives is remembered per type (in a small table per T and thread, a clash just asks again):
// whether it is a T, and where its T part sits from its Component part, which is the same for
// every object of one complete type. A dynamic_cast compares type names all along the type's
// bases, and component look-ups ask it of every component of an object, every frame.
template <class T>
T* ComponentAs(Component* component) {
  struct Known {
    const std::type_info* type = nullptr;
    bool isT = false;
    std::ptrdiff_t offset = 0;  // from the Component part to the T part
  };
  static thread_local Known known[64];
  const std::type_info* type = &typeid(*component);
  Known& slot = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
  if (slot.type != type) {
    T* t = dynamic_cast<T*>(component);
    slot = {type, t != nullptr,
            t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(component) : std::ptrdiff_t{0}};
    return t;
  }
  return slot.isT ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset) : nullptr;
}

class SceneObject {
public:
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& GetName() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  unsigned long long Id() const { return _id; }
  Runtime& runtime() const { return *_runtime; }
  Ref<SceneObject> SelfRef() { return Ref<SceneObject>(this, _life); }

  int layer = 0;
  int hideFlags = 0;

  // Active flag of this object alone, and whether it and all its parents are active.
  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyed() const { return _destroyMarked; }

  // Transform. Position, rotation and scale are local to the parent.
  Vector3 localPosition{};
  float localRotation = 0;  // degrees, counter-clockwise about z
  Vector3 localScale = Vector3::one();
  Vector3 Position() const;           // world position
  void SetPosition(Vector3 world);    // moves the object so its world position is `world`
  float Rotation() const;             // world rotation in degrees
  Vector3 LossyScale() const;         // world scale
  Vector2 TransformPoint(Vector2 local) const;  // local point -> world point

  // Hierarchy. Children are kept in order; a new child goes last.
  SceneObject* Parent() const { return _parent; }
  void SetParent(SceneObject* parent, bool keepWorldPosition = false);
  const std::vector<SceneObject*>& Children() const { return _childOrder; }
  size_t ChildCount() const { return _childOrder.size(); }
  SceneObject* GetChild(size_t index) const { return index < _childOrder.size() ? _childOrder[index] : nullptr; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Finds a descendant by a "/"-separated path of names ("Panel/Button").
  SceneObject* Find(const std::string& path) const;
  SceneObject* Root();

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    // &T::Update names Component::Update exactly when no class from T up declares its own.
    component->_hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    if constexpr (std::is_copy_constructible_v<T>) {
      component->_cloner = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    }
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->_destroyMarked)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (!c->_destroyMarked)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : _childOrder) {
      if (!includeInactive && !child->activeSelf()) continue;
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* child : _childOrder)
      if (includeInactive || child->activeSelf()) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetOrAddComponent() {
    if (auto* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // Routines owned by the object: stopped when it is destroyed or switched off.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Calls `action` after `delay` seconds, then every `period` seconds, while the object is active.
  void InvokeRepeating(const std::string& name, std::function<void()> action, double delay, double period);
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

private:
  friend class Runtime;
  SceneObject(Runtime& runtime, std::string name, unsigned long long id);
  void Attach(std::unique_ptr<Component> component);
  void CollectSubtree(std::vector<SceneObject*>& out);

  Runtime* _runtime;
  std::string _name;
  unsigned long long _id;
  bool _activeSelf = true;
  bool _destroyMarked = false;
  bool _keptAcrossScenes = false;
  SceneObject* _parent = nullptr;
  std::vector<SceneObject*> _childOrder;
  std::vector<std::unique_ptr<Component>> _components;
  LifeToken _life;
};

template <class T>
T* Component::GetComponent() const {
  return _object ? _object->GetComponent<T>() : nullptr;
}

}  // namespace Engine
