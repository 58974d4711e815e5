#pragma once
// A reference from a widget to another object, usually one inside it ("Fill Area/Fill"). It is
// kept as a path relative to the widget's own object, so a copy of the widget (an object made
// from a template object) finds the matching object inside the copy. A path segment ".." goes
// to the parent; "." or an empty segment stays. An object outside the widget's subtree is kept
// by handle instead (and copies share it).
#include <string>

#include "Engine/core/Ref.h"
#include "Engine/core/SceneObject.h"

namespace Engine {

class ObjectLink {
public:
  ObjectLink() = default;
  explicit ObjectLink(std::string path) : _path(std::move(path)) {}
  ObjectLink(const ObjectLink& other) : _path(other._path), _ref(other._path.empty() ? other._ref : Ref<SceneObject>()) {}
  ObjectLink& operator=(const ObjectLink& other) {
    _path = other._path;
    _ref = other._path.empty() ? other._ref : Ref<SceneObject>();
    _cachedFor = nullptr;
    return *this;
  }

  void SetPath(std::string path) {
    _path = std::move(path);
    _ref = {};
    _cachedFor = nullptr;
  }
  // Links `target` (null clears the link).
  void Set(const SceneObject* owner, SceneObject* target);
  void Clear() { SetPath(""); }

  const std::string& path() const { return _path; }
  bool empty() const { return _path.empty() && !_ref; }

  SceneObject* Resolve(const SceneObject* owner) const;
  template <class T>
  T* Get(const SceneObject* owner) const {
    SceneObject* o = Resolve(owner);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // Follows `path` from `from` (see above); null when a segment is missing.
  static SceneObject* Follow(const SceneObject* from, const std::string& path);
  // The path from `owner` down to `target`; false when `target` is not `owner` or inside it.
  static bool RelativePath(const SceneObject* owner, const SceneObject* target, std::string& path);

private:
  std::string _path;
  mutable Ref<SceneObject> _ref;
  mutable const SceneObject* _cachedFor = nullptr;
};

}  // namespace Engine
