/*
 * Converts element rectangles to screen pixels, hands the clip to the renderer, and combines
 * rectangles and colours.
 */
#include "Engine/ui/UiDraw.h"

#include <algorithm>

namespace Engine {

Rect UiDrawContext::ScreenRect(const UiSpace& space, const Rect& local) const {
  UiSpace s = space;
  s.rect = local;
  return frame.ToScreen(s.CanvasRect());
}

void UiDrawContext::ApplyClip() { renderer().SetClipRect(clip); }

// Rectangles that only touch do not meet: x from 0 to 10 against 10 to 15 gives x0 = x1 = 10,
// hence an empty result.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace Engine
