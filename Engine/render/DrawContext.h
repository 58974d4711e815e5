#pragma once
// What a renderable or an overlay gets when it is asked to draw: the renderer, the camera the
// world is seen through (none for a frame without one), texture uploads, and a reusable point
// buffer so that drawing a line every frame does not allocate.
#include <vector>

#include "Engine/render/IRenderer.h"
#include "Engine/render/TextureCache.h"

namespace Engine {

class Camera;

class DrawContext {
public:
  DrawContext(IRenderer& renderer, TextureCache& textures) : _renderer(renderer), _textures(textures) {}

  IRenderer& renderer() const { return _renderer; }
  const Camera* camera() const { return _camera; }
  PixelSize screenSize() const { return _renderer.OutputSize(); }
  TextureHandle Upload(const Texture& texture) { return _textures.Resolve(texture); }
  // Emptied here; the capacity stays from frame to frame.
  std::vector<Vector2>& ScratchPoints() {
    _points.clear();
    return _points;
  }

  void SetCamera(const Camera* camera) { _camera = camera; }

private:
  IRenderer& _renderer;
  TextureCache& _textures;
  const Camera* _camera = nullptr;
  std::vector<Vector2> _points;
};

// Draws on top of the world, in screen pixels (the interface toolkit is one).
class IOverlayDrawer {
public:
  virtual ~IOverlayDrawer() = default;
  virtual void DrawOverlay(DrawContext& context) = 0;
};

}  // namespace Engine
