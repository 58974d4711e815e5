/*
 * Turns one graphic into DrawShape calls from back to front: enabled shadows, eight copies for
 * each enabled outline, then the shape itself at zero offset.
 */
#include "Engine/ui/Graphic.h"

#include "Engine/core/SceneObject.h"

namespace Engine {

void Graphic::Draw(UiDrawContext& context, const UiSpace& space) {
  Color base = Multiply(color, transitionTint);
  base.a *= context.alpha;
  // Returning here drops the effects too, even those with useGraphicAlpha off.
  if (base.a <= 0) return;
  float px = context.frame.scaleFactor;
  // Distances have y up and pixels have y down, hence the minus: (2, -2) at scale factor 2 and
  // space scale 1 becomes (4, 4).
  auto offsetOf = [&](Vector2 d) { return Vector2{d.x * px * space.scale.x, -d.y * px * space.scale.y}; };
  auto shadeOf = [&](const UiEffect& e) {
    Color c = e.effectColor;
    c.a *= context.alpha;
    if (e.useGraphicAlpha) c.a *= color.a * transitionTint.a;
    return c;
  };
  if (sceneObject()) {
    for (auto* e : sceneObject()->GetComponents<Shadow>())
      if (e->enabled()) DrawShape(context, space, offsetOf(e->effectDistance), shadeOf(*e));
    for (auto* e : sceneObject()->GetComponents<Outline>()) {
      if (!e->enabled()) continue;
      Color c = shadeOf(*e);
      Vector2 d = e->effectDistance;
      const Vector2 dirs[8] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (Vector2 dir : dirs) DrawShape(context, space, offsetOf({dir.x * d.x, dir.y * d.y}), c);
    }
  }
  DrawShape(context, space, {0, 0}, base);
}

}  // namespace Engine
