/*
 * Keeps the process-wide list of live renderables, which constructors append to and the destructor
 * removes from without disturbing the order.
 */
#include "Engine/render/Renderable.h"

#include <algorithm>

namespace Engine {
namespace {
uint64_t g_nextSerial = 1;
std::vector<Renderable*>& Registry() {
  static std::vector<Renderable*> all;
  return all;
}
}  // namespace

Renderable::Renderable() : _serial(g_nextSerial++) { Registry().push_back(this); }

// The fresh serial sorts a copy after its source at equal layer and order.
Renderable::Renderable(const Renderable& other)
    : Component(other), sortingLayerID(other.sortingLayerID), sortingOrder(other.sortingOrder), _serial(g_nextSerial++) {
  Registry().push_back(this);
}

Renderable::~Renderable() { std::erase(Registry(), this); }

const std::vector<Renderable*>& Renderable::All() { return Registry(); }

}  // namespace Engine
