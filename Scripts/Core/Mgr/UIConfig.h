#pragma once
// An open request that arrived while the same screen was still loading; it is run again later
// with exactly these values.
#include <any>
#include <functional>
#include <utility>
#include <vector>

#include "Core/Mgr/UIID.h"

namespace Engine {
class SceneObject;
}

struct UIConfig {
  UIConfig(UIID uid, UIID fromId, std::function<void()> callback, Engine::SceneObject* parent, std::vector<std::any> list)
      : uid(uid), fromId(fromId), callback(std::move(callback)), parent(parent), list(std::move(list)) {}

  UIID uid;
  UIID fromId;
  std::function<void()> callback;
  Engine::SceneObject* parent;
  std::vector<std::any> list;
};
