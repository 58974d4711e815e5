#pragma once
// An orthographic camera. It looks at the world from its object's position; the view is
// 2 × orthographicSize world units tall and as wide as the screen's aspect ratio makes it.
// World y grows upward; screen pixels have the origin at the top left and y growing downward.
// The camera's rotation and scale are not used.
#include "Engine/core/Component.h"
#include "Engine/core/Math.h"
#include "Engine/render/RenderTypes.h"

namespace Engine {

class Runtime;

class Camera : public Component {
public:
  Camera();
  Camera(const Camera& other);
  ~Camera() override;

  float orthographicSize = 5;  // half the view height, in world units
  Color backgroundColor{0.08f, 0.09f, 0.12f, 1};

  // The camera the world is drawn with: the first one created that is enabled on an active object
  // of `runtime` (the current runtime without an argument); null when there is none.
  static Camera* Main();
  static Camera* Main(const Runtime& runtime);

  PixelSize pixelSize() const;  // the screen it draws to
  float aspect() const;         // width / height
  float PixelsPerUnit() const;  // screen pixels per world unit
  Vector2 center() const;       // world point at the middle of the view
  Rect ViewRect() const;        // the world area in view (x, y = its bottom left)

  Vector2 WorldToScreen(Vector2 world) const;
  Vector2 ScreenToWorld(Vector2 screen) const;
  // Lengths, for line widths and sizes.
  float WorldToScreenLength(float world) const { return world * PixelsPerUnit(); }
  float ScreenToWorldLength(float pixels) const { return pixels / PixelsPerUnit(); }

  std::string TypeName() const override { return "Camera"; }
};

}  // namespace Engine
