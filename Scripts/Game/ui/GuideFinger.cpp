#include "Game/ui/GuideFinger.h"

#include <array>
#include <cmath>
#include <limits>

#include "ArrowCore/LineController.h"
#include "ArrowCore/LineGeometry.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Camera.h"

namespace GuideFinger {

using Engine::Vector2;

namespace {

// Points along the line every `step` world units, its corners included.
std::vector<Vector2> Samples(const std::vector<Vector2>& points, float step) {
  std::vector<Vector2> out;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2 a = points[i], b = points[i + 1];
    const float length = (b - a).Length();
    const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
    for (int k = 0; k < n; ++k) out.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(n)));
  }
  if (!points.empty()) out.push_back(points.back());
  return out;
}

// Share of `a`'s area that lies inside `b`.
float Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 && a.width > 0 && a.height > 0 ? w * h / (a.width * a.height) : 0;
}

bool Standing(const ArrowCore::LineController* line) {
  return line && !line->IsDestroyed() && line->sceneObject() && line->sceneObject()->activeInHierarchy();
}

}  // namespace

std::optional<Pointing> Choose(const std::vector<ArrowCore::LineController*>& candidates,
                               const std::vector<ArrowCore::LineController*>& lines, const Engine::Camera& camera,
                               const HandRect& handRect, const std::vector<Engine::Rect>& avoid) {
  // The other lines matter too, though less than the one pointed at.
  std::vector<std::pair<const ArrowCore::LineController*, std::vector<Vector2>>> drawn;
  for (const ArrowCore::LineController* line : lines)
    if (Standing(line)) drawn.emplace_back(line, Samples(line->points, 0.1f));
  std::optional<Pointing> best;
  size_t bestCovered = std::numeric_limits<size_t>::max();
  for (ArrowCore::LineController* line : candidates) {
    if (!Standing(line) || line->points.size() < 2) continue;
    const std::vector<Vector2>& points = line->points;
    const Vector2 head = points[0];
    const Vector2 ahead = ArrowCore::LineGeometry::Direction(points[1], points[0]);
    if (ahead.Length() <= 0) continue;
    const Vector2 side{-ahead.y, ahead.x};
    // Ahead of the head first (where the line will go), then round it.
    const float d = 0.70710678f;
    const std::array<Vector2, 8> offsets{ahead, (ahead + side) * d, (ahead - side) * d, side, side * -1.0f,
                                         (side - ahead) * d, (side * -1.0f - ahead) * d, ahead * -1.0f};
    for (const Vector2& offset : offsets) {
      const Vector2 tip = head + offset * TipDistance;
      if (!line->InTapReach(tip)) continue;
      bool others = false;
      for (const ArrowCore::LineController* other : lines)
        if (other != line && Standing(other) && other->InTapReach(tip)) others = true;
      if (others) continue;
      const Engine::Rect hand = handRect(camera.WorldToScreen(tip));
      size_t covered = 0;
      for (const auto& [owner, samples] : drawn)
        for (const Vector2& p : samples) covered += hand.Contains(camera.WorldToScreen(p)) ? (owner == line ? 4 : 1) : 0;
      // A hand over the tip's text: as bad as a few points of another line for each tenth of it.
      for (const Engine::Rect& r : avoid) covered += static_cast<size_t>(std::lround(Overlap(hand, r) * 40));
      if (covered < bestCovered) {
        bestCovered = covered;
        best = Pointing{line, tip};
      }
    }
    if (bestCovered == 0) break;  // the hand leaves every line in full view
  }
  return best;
}

}  // namespace GuideFinger
