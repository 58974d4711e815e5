/*
 * Maps between world units and screen pixels and finds the camera a runtime is drawn with.
 * Constructors and the destructor keep a process-wide list that Main() searches. The conversions
 * all build on PixelsPerUnit() and center(), and take the size from Screen, so that must be set
 * before they are used in a frame.
 */
#include "Engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Screen.h"

namespace Engine {
namespace {
// Every live camera, oldest first, so Main() needs no search through the scene.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera::Camera() { Cameras().push_back(this); }

// A copy has to register itself too, or Main() could not find it.
Camera::Camera(const Camera& other)
    : Component(other), orthographicSize(other.orthographicSize), backgroundColor(other.backgroundColor) {
  Cameras().push_back(this);
}

Camera::~Camera() { std::erase(Cameras(), this); }

Camera* Camera::Main() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime ? Main(*runtime) : nullptr;
}

Camera* Camera::Main(const Runtime& runtime) {
  for (Camera* camera : Cameras()) {
    SceneObject* object = camera->sceneObject();
    // The list spans all runtimes, so cameras of the others are skipped here.
    if (object && &object->runtime() == &runtime && !camera->IsDestroyed() && camera->IsActiveAndEnabled())
      return camera;
  }
  return nullptr;
}

PixelSize Camera::pixelSize() const { return Screen::size(); }

float Camera::aspect() const {
  PixelSize s = pixelSize();
  return static_cast<float>(s.width) / static_cast<float>(s.height);
}

float Camera::PixelsPerUnit() const {
  // The floor keeps the division finite for a zero or negative size. With 1920 pixels of height
  // and size 5 the result is 192.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return static_cast<float>(pixelSize().height) / (2.0f * size);
}

Vector2 Camera::center() const { return sceneObject() ? sceneObject()->Position().xy() : Vector2{}; }

Rect Camera::ViewRect() const {
  float halfHeight = static_cast<float>(pixelSize().height) * 0.5f / PixelsPerUnit();
  float halfWidth = halfHeight * aspect();
  Vector2 c = center();
  return {c.x - halfWidth, c.y - halfHeight, halfWidth * 2, halfHeight * 2};
}

Vector2 Camera::WorldToScreen(Vector2 world) const {
  PixelSize s = pixelSize();
  float ppu = PixelsPerUnit();
  Vector2 c = center();
  // The subtraction turns y over: on 1080 x 1920 at 192 pixels per unit, centred on the origin,
  // world (1, 2) lands on (732, 576).
  return {(world.x - c.x) * ppu + static_cast<float>(s.width) * 0.5f,
          static_cast<float>(s.height) * 0.5f - (world.y - c.y) * ppu};
}

Vector2 Camera::ScreenToWorld(Vector2 screen) const {
  PixelSize s = pixelSize();
  float ppu = PixelsPerUnit();
  Vector2 c = center();
  return {(screen.x - static_cast<float>(s.width) * 0.5f) / ppu + c.x,
          (static_cast<float>(s.height) * 0.5f - screen.y) / ppu + c.y};
}

}  // namespace Engine
