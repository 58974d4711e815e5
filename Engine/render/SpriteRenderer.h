#pragma once
// Draws a sprite at its object: the sprite's pivot on the object's position, turned and scaled
// with the object, tinted by `color` (which multiplies the sprite's pixels).
#include <array>
#include <memory>

#include "Engine/render/Renderable.h"
#include "Engine/render/Texture.h"

namespace Engine {

class SpriteRenderer : public Renderable {
public:
  std::shared_ptr<const Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  // World corners of the drawn picture: top-left, top-right, bottom-right, bottom-left. All at the
  // object's position when there is no sprite.
  std::array<Vector2, 4> WorldCorners() const;
  // The world rectangle that holds the picture (for picking and layout).
  Rect WorldBounds() const;

  void Draw(DrawContext& context) override;
  std::string TypeName() const override { return "SpriteRenderer"; }
};

}  // namespace Engine
