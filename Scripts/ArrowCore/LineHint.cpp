/*
 * Runs the pulse off one elapsed-time counter: Play zeroes it, Update advances it, and Draw turns
 * it into a halo's width and alpha through Swell. Update also ends the pulse, and while it is
 * stopped nothing is drawn. The halo follows the points of the LineController found through
 * GetComponent, with colour and width from the LineRenderer when there is one.
 */
#include "ArrowCore/LineHint.h"

#include <cmath>
#include <numbers>

#include "ArrowCore/LineController.h"
#include "Engine/core/Runtime.h"
#include "Engine/render/Camera.h"
#include "Engine/render/LineRenderer.h"

namespace ArrowCore {

void LineHint::Play() {
  _playing = true;
  _elapsed = 0;
  // Just under the line's own stroke (10) and head (11).
  sortingLayerID = 0;
  sortingOrder = 9;
}

void LineHint::Stop() {
  _playing = false;
  _elapsed = 0;
}

float LineHint::Swell() const {
  if (!_playing) return 0;
  const float phase = std::fmod(_elapsed, Period) / Period;
  // A raised cosine starts and ends each period at 0, so the wrap shows no jump: 0.125 s gives
  // phase 0.25 and swell 0.5, 0.25 s gives 1.
  return 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * phase);
}

float LineHint::HaloWidth(float lineWidth) const { return lineWidth * (MinWidthScale + (MaxWidthScale - MinWidthScale) * Swell()); }
float LineHint::HaloAlpha() const { return MinAlpha + (MaxAlpha - MinAlpha) * Swell(); }

void LineHint::Update() {
  if (!_playing) return;
  _elapsed += runtime().deltaTime();
  const auto* line = GetComponent<LineController>();
  if (_elapsed >= MaxDuration || (line && line->isClicked)) Stop();
}

void LineHint::Draw(Engine::DrawContext& context) {
  const Engine::Camera* camera = context.camera();
  auto* line = GetComponent<LineController>();
  auto* stroke = GetComponent<Engine::LineRenderer>();
  if (!_playing || !camera || !line || line->points.size() < 2) return;
  Engine::Color color = stroke ? stroke->startColor : line->color;
  color.a = HaloAlpha();
  auto& points = context.ScratchPoints();
  // Corners only: a see-through stroke shows a seam at every point it passes through, and the
  // line has one per grid cell.
  const std::vector<Engine::Vector2>& world = line->points;
  for (size_t i = 0; i < world.size(); ++i) {
    if (i > 0 && i + 1 < world.size()) {
      const Engine::Vector2 a = world[i - 1], b = world[i], c = world[i + 1];
      // A reversal also has a zero cross product, so the dot test is what keeps its turning point.
      // (0,0), (1,0), (2,0) gives cross 0 and dot 1, and the middle point is dropped.
      const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
      const float dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
      if (std::fabs(cross) < 1e-5f && dot > 0) continue;  // straight on
    }
    points.push_back(camera->WorldToScreen(world[i]));
  }
  const float width = HaloWidth(stroke ? stroke->widthMultiplier : 0.1f);
  Engine::LineStyle style{camera->WorldToScreenLength(width), color, color, Engine::LineJoin::Round, Engine::LineCap::Round};
  context.renderer().DrawPolyline(points, style);
}

}  // namespace ArrowCore
