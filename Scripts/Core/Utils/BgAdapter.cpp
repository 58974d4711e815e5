/*
 * Scales a background once, at start, by screen width over target width: 1080 over 720 gives 1.5,
 * or 150 for kinds other than Image. A target width of zero or less leaves the scale alone.
 */
#include "Core/Utils/BgAdapter.h"

#include "Core/Utils/IUtils.h"
#include "Engine/core/SceneObject.h"

namespace Core::Utils {

void BgAdapter::Start() {
  if (!canvas && !canvasLink.empty()) canvas = canvasLink.Resolve(sceneObject());
  Engine::Vector2 size = IUtils::GetScreen(canvas);
  if (_targetWidth <= 0) return;
  float f = size.x / _targetWidth;
  if (type == AdapterType::Image)
    sceneObject()->localScale = {f, f, 1};
  else
    sceneObject()->localScale = {100 * f, 100 * f, 100};
}

}  // namespace Core::Utils
