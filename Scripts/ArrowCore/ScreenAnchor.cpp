/*
 * Works out a world position and scale from the main camera's current view, so that camera pan and
 * zoom cancel out on screen. Without a camera the object stays as it was last placed.
 */
#include "ArrowCore/ScreenAnchor.h"

#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Camera.h"

namespace ArrowCore {

void ScreenAnchor::Place() {
  Engine::Camera* camera = Engine::Camera::Main(runtime());
  if (!camera) return;
  Engine::PixelSize size = camera->pixelSize();
  float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  Engine::SceneObject* self = sceneObject();
  if (fillScreen) {
    Engine::Rect view = camera->ViewRect();
    self->SetPosition({view.x + view.width * 0.5f, view.y + view.height * 0.5f, 0});
    self->localScale = {view.width, view.height, 1};
    return;
  }
  // On a screen 960 high with reference 1920 the scale is 0.5, so an offset of 100 becomes 50
  // pixels. referenceHeight must not be 0.
  float scale = h / referenceHeight;
  Engine::Vector2 screen{anchor.x * w + offsetPixels.x * scale, anchor.y * h + offsetPixels.y * scale};
  Engine::Vector2 world = camera->ScreenToWorld(screen);
  self->SetPosition({world.x, world.y, 0});
  float units = camera->ScreenToWorldLength(pixelsPerObjectUnit * scale);
  self->localScale = {units, units, 1};
}

}  // namespace ArrowCore
