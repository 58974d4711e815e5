#pragma once
// Base of the components that draw in the world. The render system draws every renderable that
// is enabled on an active object, sorted by sorting layer, then sorting order, then creation
// (lower first, so later ones cover earlier ones).
#include <cstdint>
#include <vector>

#include "Engine/core/Component.h"
#include "Engine/render/DrawContext.h"

namespace Engine {

class Runtime;

class Renderable : public Component {
public:
  Renderable();
  Renderable(const Renderable& other);
  ~Renderable() override;

  int sortingLayerID = 0;
  int sortingOrder = 0;

  // Draws through `context`; the context always has a camera here.
  virtual void Draw(DrawContext& context) = 0;

  // Creation order, unique in the process; copies get a new one.
  uint64_t serial() const { return _serial; }

  // Every live renderable in the process, in creation order (all runtimes; the render system
  // picks its own).
  static const std::vector<Renderable*>& All();

private:
  uint64_t _serial;
};

}  // namespace Engine
