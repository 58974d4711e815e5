/*
 * Turns a path into a live object and back. Set stores a path when the target lies in the owner's
 * subtree and a bare handle otherwise; Resolve walks the path with Follow and keeps the result for
 * that owner, so the walk is repeated when the owner differs or the kept object is gone or
 * destroyed.
 */
#include "Engine/ui/ObjectLink.h"

#include <vector>

namespace Engine {

SceneObject* ObjectLink::Follow(const SceneObject* from, const std::string& path) {
  SceneObject* at = const_cast<SceneObject*>(from);
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") {
      at = at->Parent();
    } else if (!part.empty() && part != ".") {
      SceneObject* next = nullptr;
      for (SceneObject* child : at->Children())
        if (!child->IsDestroyed() && child->GetName() == part) {
          next = child;
          break;
        }
      at = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

bool ObjectLink::RelativePath(const SceneObject* owner, const SceneObject* target, std::string& path) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = target; o; o = o->Parent()) {
    if (o == owner) {
      path = ".";
      // The chain runs from the target upwards, so it is read backwards: "./Fill Area/Fill". The
      // owner itself gives ".", not an empty path, which Resolve would take as a link by handle.
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "/" + (*it)->GetName();
      return true;
    }
    chain.push_back(o);
  }
  return false;
}

void ObjectLink::Set(const SceneObject* owner, SceneObject* target) {
  _cachedFor = nullptr;
  _ref = {};
  _path.clear();
  if (!target) return;
  std::string path;
  if (owner && RelativePath(owner, target, path)) {
    _path = path;
    _cachedFor = owner;
  }
  _ref = target->SelfRef();
}

SceneObject* ObjectLink::Resolve(const SceneObject* owner) const {
  if (_path.empty()) return _ref.Get();
  if (_cachedFor == owner)
    if (SceneObject* cached = _ref.Get(); cached && !cached->IsDestroyed()) return cached;
  if (!owner) return nullptr;
  SceneObject* found = Follow(owner, _path);
  _ref = found ? found->SelfRef() : Ref<SceneObject>();
  // A failed walk is not remembered, so a child added later is found by the next call.
  _cachedFor = found ? owner : nullptr;
  return found;
}

}  // namespace Engine
