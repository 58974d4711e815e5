#include "Engine/render/RenderTypes.h"

#include <cmath>

namespace Engine {

QuadDraw QuadDraw::FromRect(Rect r, float rotationDegrees, Color color, TextureHandle texture) {
  QuadDraw q;
  q.color = color;
  q.texture = texture;
  Vector2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  const Vector2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  float rad = rotationDegrees * 3.14159265358979f / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  // y grows downward on screen, so a turn that looks counter-clockwise has the sine's sign flipped.
  for (int i = 0; i < 4; ++i)
    q.corners[i] = c + Vector2{local[i].x * cs + local[i].y * sn, -local[i].x * sn + local[i].y * cs};
  return q;
}

}  // namespace Engine
