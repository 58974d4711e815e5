/*
 * Draws moving dashes over a line for as long as that line is drawn red. Update moves the pattern
 * on in _offset, and Draw cuts the line's points into dash runs with Dashes and maps them to the
 * screen. Both ask IsShowing afresh, so no other code has to switch the cue on or off.
 */
#include "ArrowCore/CollisionCue.h"

#include <cmath>

#include "ArrowCore/LineController.h"
#include "Engine/core/Runtime.h"
#include "Engine/render/Camera.h"
#include "Engine/render/LineRenderer.h"

namespace ArrowCore {

using Engine::Vector2;

void CollisionCue::Awake() {
  // Over the line's stroke (10) and its head (11).
  sortingLayerID = 0;
  sortingOrder = 12;
}

bool CollisionCue::IsShowing() const {
  auto* line = GetComponent<LineController>();
  return line && line->DrawnLineColor() == Engine::Color::Red();
}

void CollisionCue::Update() {
  if (!IsShowing()) {
    // Back to zero while hidden, so each showing starts with the same pattern.
    _offset = 0;
    return;
  }
  // The pattern repeats every 0.55 units, so wrapping there is invisible and keeps the offset
  // small.
  _offset = std::fmod(_offset + MarchSpeed * runtime().deltaTime(), DashLength + GapLength);
}

std::vector<std::vector<Vector2>> CollisionCue::Dashes(const std::vector<Vector2>& points, float offset, float skip) {
  std::vector<std::vector<Vector2>> dashes;
  const float period = DashLength + GapLength;
  // Distance along the line where the pattern starts: a dash begins at every offset + k * period.
  float along = 0;
  std::vector<Vector2> current;
  auto inDash = [&](float s) {
    float phase = std::fmod(s - offset, period);
    // fmod keeps the sign of its first argument: s = 0 with offset 0.2 gives -0.2, which becomes
    // 0.35 and lies in the gap.
    if (phase < 0) phase += period;
    return s >= skip && phase < DashLength;
  };
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2 a = points[i], b = points[i + 1];
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) continue;
    float s = 0;
    while (s < length) {
      const float global = along + s;
      float phase = std::fmod(global - offset, period);
      if (phase < 0) phase += period;
      const bool dash = global >= skip && phase < DashLength;
      float toEdge = dash ? DashLength - phase : period - phase;
      // Stops the step at the end of the skipped stretch, so a dash can begin exactly there.
      if (global < skip) toEdge = std::fmin(toEdge, skip - global);
      const float next = std::fmin(length, s + toEdge);
      const Vector2 p0{a.x + dx * s / length, a.y + dy * s / length};
      const Vector2 p1{a.x + dx * next / length, a.y + dy * next / length};
      if (dash) {
        // Only the first piece adds its start; pieces after a corner add just their end, so the
        // dash bends as one polyline.
        if (current.empty()) current.push_back(p0);
        current.push_back(p1);
      } else if (!current.empty()) {
        dashes.push_back(std::move(current));
        current.clear();
      }
      s = next + 1e-6f;
    }
    along += length;
    // A dash that goes on past the corner stays open for the next segment.
    if (!current.empty() && !inDash(along)) {
      dashes.push_back(std::move(current));
      current.clear();
    }
  }
  if (current.size() >= 2) dashes.push_back(std::move(current));
  return dashes;
}

void CollisionCue::Draw(Engine::DrawContext& context) {
  const Engine::Camera* camera = context.camera();
  auto* line = GetComponent<LineController>();
  if (!camera || !line || !IsShowing()) return;
  auto* stroke = GetComponent<Engine::LineRenderer>();
  const float width = camera->WorldToScreenLength((stroke ? stroke->widthMultiplier : 0.1f) * WidthScale);
  Engine::LineStyle style{width, dashColor, dashColor, Engine::LineJoin::Round, Engine::LineCap::Butt};
  for (const auto& dash : Dashes(line->points, _offset, HeadClearance)) {
    auto& screen = context.ScratchPoints();
    for (const Vector2& p : dash) screen.push_back(camera->WorldToScreen(p));
    context.renderer().DrawPolyline(screen, style);
  }
}

}  // namespace ArrowCore
