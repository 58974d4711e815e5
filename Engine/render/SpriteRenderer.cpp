/*
 * WorldCorners places the sprite's rectangle around its pivot and passes it through the object's
 * transform; WorldBounds and Draw both start from those corners. Draw projects them through the
 * camera and pairs them with the sprite's part of the texture.
 */
#include "Engine/render/SpriteRenderer.h"

#include <algorithm>
#include <utility>

#include "Engine/core/SceneObject.h"
#include "Engine/render/Camera.h"

namespace Engine {

std::array<Vector2, 4> SpriteRenderer::WorldCorners() const {
  std::array<Vector2, 4> out{};
  SceneObject* object = sceneObject();
  if (!object) return out;
  if (!sprite) {
    out.fill(object->Position().xy());
    return out;
  }
  Vector2 size = sprite->WorldSize();
  // The pivot is a fraction of the size: at 0.5 with a width of 2, the sides lie at -1 and 1.
  float left = -sprite->pivot.x * size.x, right = (1 - sprite->pivot.x) * size.x;
  float bottom = -sprite->pivot.y * size.y, top = (1 - sprite->pivot.y) * size.y;
  const Vector2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  for (int i = 0; i < 4; ++i) out[i] = object->TransformPoint(local[i]);
  return out;
}

Rect SpriteRenderer::WorldBounds() const {
  auto corners = WorldCorners();
  // Starts from a real corner, not from 0, which would stretch the bounds to the origin. Without a
  // sprite the corners coincide and the size is 0.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (auto& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Draw(DrawContext& context) {
  const Camera* camera = context.camera();
  if (!camera || !sprite || !sprite->texture) return;
  const Texture& texture = *sprite->texture;
  QuadDraw quad;
  auto corners = WorldCorners();
  for (int i = 0; i < 4; ++i) quad.corners[i] = camera->WorldToScreen(corners[i]);
  float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  float u0 = sprite->rect.x / tw, v0 = sprite->rect.y / th;
  float u1 = (sprite->rect.x + sprite->rect.width) / tw, v1 = (sprite->rect.y + sprite->rect.height) / th;
  // Swapping mirrors the picture without moving its corners. The width below then turns negative:
  // 0.25 to 0.75 becomes a start of 0.75 and a width of -0.5.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  quad.uv = {u0, v0, u1 - u0, v1 - v0};
  quad.color = color;
  quad.texture = context.Upload(texture);
  context.renderer().DrawQuad(quad);
}

}  // namespace Engine
