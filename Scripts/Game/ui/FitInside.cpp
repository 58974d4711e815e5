/*
 * Shrinks an object evenly to fit its parent, leaving its scale alone when a rectangle is missing
 * or its size is not positive.
 */
#include "Game/ui/FitInside.h"

#include <algorithm>

#include "Engine/core/SceneObject.h"
#include "Engine/ui/RectTransform.h"

void FitInside::Fit() {
  auto* own = GetComponent<Engine::RectTransform>();
  Engine::SceneObject* parent = sceneObject()->Parent();
  auto* room = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
  if (!own || !room) return;
  Engine::Vector2 size = designSize.x > 0 && designSize.y > 0 ? designSize : own->size(), space = room->size();
  if (size.x <= 0 || size.y <= 0) return;
  // The tighter axis decides: 750 × 1334 inside 1334 × 750 gives min(1.78, 0.56) = 0.56. The floor
  // keeps the scale above zero.
  float f = std::clamp(std::min(space.x / size.x, space.y / size.y), 0.01f, 1.0f);
  sceneObject()->localScale = {f, f, 1};
}
