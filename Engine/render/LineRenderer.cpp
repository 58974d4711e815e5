/*
 * Keeps a line's points and, when drawn, converts them to screen pixels through the context's
 * camera and hands them to the renderer as one polyline.
 */
#include "Engine/render/LineRenderer.h"

#include "Engine/core/SceneObject.h"
#include "Engine/render/Camera.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  // Taken by value before the resize; growing {a, b} to four gives {a, b, b, b}.
  Vector3 fill = _positions.empty() ? Vector3{} : _positions.back();
  _positions.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index >= 0 && index < positionCount()) _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? _positions[static_cast<size_t>(index)] : Vector3{};
}

Vector2 LineRenderer::WorldPosition(int index) const {
  Vector2 p = GetPosition(index).xy();
  return useWorldSpace || !sceneObject() ? p : sceneObject()->TransformPoint(p);
}

void LineRenderer::Draw(DrawContext& context) {
  const Camera* camera = context.camera();
  if (!camera || _positions.empty()) return;
  // This buffer is shared through the context and emptied on each request, so its points last only
  // until the next ScratchPoints call.
  auto& points = context.ScratchPoints();
  for (int i = 0; i < positionCount(); ++i) points.push_back(camera->WorldToScreen(WorldPosition(i)));
  LineStyle style{camera->WorldToScreenLength(widthMultiplier), startColor, endColor, joins, caps};
  context.renderer().DrawPolyline(points, style);
}

}  // namespace Engine
