/*
 * Implements the tree, the transform and the component hooks of scene objects. World position,
 * rotation and scale are worked out on demand from the parents, so a change to a parent shows in
 * its whole subtree at once. Changes to the active flag, the parent or a component are stored here
 * first and then handed to the Runtime, which wakes or disables what is affected. Routines and
 * timers go straight to it, with the object or component as owner.
 */
#include "Engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/TypeName.h"

namespace Engine {
namespace {
constexpr float DegToRad = 3.14159265358979323846f / 180.0f;
// Turns v counter-clockwise. A zero angle returns v untouched, so an unrotated parent adds no
// rounding error.
Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0) return v;
  float c = std::cos(degrees * DegToRad), s = std::sin(degrees * DegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

SceneObject::SceneObject(Runtime& runtime, std::string name, unsigned long long id)
    : _runtime(&runtime), _name(std::move(name)), _id(id) {}

// Ends the token behind SelfRef(), so that holders of a Ref can tell the object is gone.
SceneObject::~SceneObject() { _life.End(); }

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->_parent)
    if (!o->_activeSelf) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  bool parentActive = !_parent || _parent->activeInHierarchy();
  _activeSelf = active;
  // Under an inactive parent only the flag changes, because the subtree was inactive and stays so.
  if (!parentActive || _destroyMarked) return;
  if (active)
    _runtime->ActivateSubtree(this);
  else
    _runtime->DeactivateSubtree(this);
}

Vector3 SceneObject::Position() const {
  if (!_parent) return localPosition;
  Vector3 ps = _parent->LossyScale();
  // Scale, then rotate, then shift: with a parent at (10, 0), turned 90 degrees and scaled by 2,
  // local (3, 0) becomes (6, 0), then (0, 6), then world (10, 6). Depth is scaled and shifted but
  // not turned.
  Vector2 scaled{localPosition.x * ps.x, localPosition.y * ps.y};
  Vector2 world = _parent->Position().xy() + Rotate(scaled, _parent->Rotation());
  return {world.x, world.y, _parent->Position().z + localPosition.z * ps.z};
}

void SceneObject::SetPosition(Vector3 world) {
  if (!_parent) {
    localPosition = world;
    return;
  }
  Vector3 ps = _parent->LossyScale();
  Vector3 pp = _parent->Position();
  // Undoes Position() in reverse: world (10, 6) under that same parent gives (0, 6), turned back
  // to (6, 0), divided to (3, 0). An axis whose parent scale is zero cannot be divided, so its
  // local value becomes 0.
  Vector2 d = Rotate(world.xy() - pp.xy(), -_parent->Rotation());
  localPosition = {ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0, ps.z != 0 ? (world.z - pp.z) / ps.z : 0};
}

float SceneObject::Rotation() const { return _parent ? _parent->Rotation() + localRotation : localRotation; }

Vector3 SceneObject::LossyScale() const {
  if (!_parent) return localScale;
  Vector3 p = _parent->LossyScale();
  return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

Vector2 SceneObject::TransformPoint(Vector2 local) const {
  Vector3 s = LossyScale();
  return Position().xy() + Rotate({local.x * s.x, local.y * s.y}, Rotation());
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == _parent) return;
  // Checked before anything is changed, since a loop in the tree would make the walks up to the
  // root endless.
  for (SceneObject* p = parent; p; p = p->_parent)
    if (p == this) {
      Log::Error("SetParent: an object cannot become a child of itself or of its own child: " + _name);
      return;
    }
  // The active state and world position depend on the old parent chain, so both are read before
  // relinking.
  bool wasActive = activeInHierarchy();
  Vector3 world = Position();
  if (_parent) std::erase(_parent->_childOrder, this);
  _parent = parent;
  if (parent) {
    parent->_childOrder.push_back(this);
    _keptAcrossScenes = false;
  }
  // Only the position is kept; rotation and scale stay local and so follow the new parent.
  if (keepWorldPosition) SetPosition(world);
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive && !_destroyMarked) {
    if (nowActive)
      _runtime->ActivateSubtree(this);
    else
      _runtime->DeactivateSubtree(this);
  }
}

int SceneObject::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& siblings = _parent->_childOrder;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& siblings = _parent->_childOrder;
  std::erase(siblings, this);
  // The index counts places after this object has been taken out: moving A in A, B, C to 1 gives
  // B, A, C. Values out of range go to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void SceneObject::SetAsLastSibling() {
  // The size still counts this object, so the clamp lowers it by one: with three children, 3
  // becomes 2.
  if (_parent) SetSiblingIndex(static_cast<int>(_parent->_childOrder.size()));
}

SceneObject* SceneObject::Find(const std::string& path) const {
  const SceneObject* at = this;
  size_t start = 0;
  // The `<=` lets a trailing slash through as one more, empty name, so "Panel/" matches only a
  // child of Panel whose name is empty. Each step takes the first match not marked for destruction
  // and does not go back to a later sibling of the same name. Inactive children are found too.
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const SceneObject* next = nullptr;
    for (auto* child : at->_childOrder)
      if (!child->_destroyMarked && child->_name == part) {
        next = child;
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<SceneObject*>(at == this ? nullptr : at);
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->_parent) o = o->_parent;
  return o;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The owner is set and the component registered before the wake, so code run by the wake can
  // already reach its object.
  raw->_object = this;
  _components.push_back(std::move(component));
  _runtime->RegisterComponent(raw);
  if (activeInHierarchy() && !_destroyMarked) {
    _runtime->WakeComponent(raw);
  }
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
  // Appends in tree order, a parent before its children.
  out.push_back(this);
  for (auto* child : _childOrder) child->CollectSubtree(out);
}

RoutineId SceneObject::StartRoutine(Routine routine) { return _runtime->StartRoutine(this, nullptr, std::move(routine)); }
void SceneObject::StopRoutine(RoutineId id) { _runtime->StopRoutine(id); }
void SceneObject::StopAllRoutines() { _runtime->StopRoutinesOf(this); }

void SceneObject::InvokeRepeating(const std::string& name, std::function<void()> action, double delay, double period) {
  _runtime->AddTimer(this, name, std::move(action), delay, period);
}
void SceneObject::CancelInvoke(const std::string& name) { _runtime->CancelTimer(this, name); }
bool SceneObject::IsInvoking(const std::string& name) const { return _runtime->HasTimer(this, name); }

// ---- Component

Runtime& Component::runtime() const { return _object->runtime(); }

bool Component::IsActiveAndEnabled() const {
  return _enabled && _object && !_destroyMarked && _object->activeInHierarchy() && !_object->IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // A component that is not attached yet only stores the flag, as it has no runtime to tell.
  if (_object) _object->runtime().ComponentEnabledChanged(this);
}

RoutineId Component::StartRoutine(Routine routine) {
  // Needs an attached component. Passing this along with the object lets StopAllRoutines() name
  // the component's own routines.
  return _object->runtime().StartRoutine(_object, this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { _object->runtime().StopRoutine(id); }
void Component::StopAllRoutines() { _object->runtime().StopRoutinesOf(_object, this); }

std::string Component::TypeName() const {
  // Dereferencing gives the actual component type rather than Component.
  return DemangleTypeName(typeid(*this));
}

}  // namespace Engine
