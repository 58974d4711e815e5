/*
 * Measures distances and crossings between points, segments and polylines. The squared forms are
 * meant to be compared with a value from SquaredLimit, as MoveTouchesSegment does, and not with a
 * plain radius.
 */
#include "ArrowCore/LineGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ArrowCore::LineGeometry {

using Engine::Vector2;

Vector2 Direction(Vector2 from, Vector2 to) {
  Vector2 d = to - from;
  float length = d.Length();
  if (length <= 0.00001f) return {0, 0};
  return d / length;
}

float PointToSegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 v = b - a;
  float q = Vector2::Dot(v, v);
  if (q < 0.0001f) return Vector2::Distance(p, a);
  // Clamping keeps the nearest point on the segment: beyond either end, the distance is to that
  // end.
  float t = std::clamp(Vector2::Dot(p - a, v) / q, 0.0f, 1.0f);
  return Vector2::Distance(p, a + v * t);
}

bool LineSegmentsIntersect(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
  Vector2 r = p2 - p1;
  Vector2 s = p4 - p3;
  float den = r.x * s.y - r.y * s.x;
  if (std::fabs(den) < 0.0001f) return false;
  Vector2 q = p3 - p1;
  // t and u are the fractions along p1-p2 and p3-p4 where they meet. For (0,0)-(2,0) and
  // (1,-1)-(1,1), den is 4 and both are 0.5.
  float t = (q.x * s.y - q.y * s.x) / den;
  float u = (q.x * r.y - q.y * r.x) / den;
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

float SegmentToSegmentDistance(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2) {
  return std::min({PointToSegmentDistance(a1, b1, b2), PointToSegmentDistance(a2, b1, b2), PointToSegmentDistance(b1, a1, a2),
                   PointToSegmentDistance(b2, a1, a2)});
}

float PointToSegmentDistanceSquared(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 v = b - a;
  float q = Vector2::Dot(v, v);
  Vector2 d = p - a;
  if (!(q < 0.0001f)) {
    float t = std::clamp(Vector2::Dot(p - a, v) / q, 0.0f, 1.0f);
    d = p - (a + v * t);
  }
  return d.x * d.x + d.y * d.y;
}

float SegmentToSegmentDistanceSquared(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2) {
  return std::min({PointToSegmentDistanceSquared(a1, b1, b2), PointToSegmentDistanceSquared(a2, b1, b2),
                   PointToSegmentDistanceSquared(b1, a1, a2), PointToSegmentDistanceSquared(b2, a1, a2)});
}

float SquaredLimit(float r) {
  if (!(r > 0)) return 0;
  if (std::isinf(r)) return r;
  // The rounded product can be slightly off, so the loops step one float at a time to the exact
  // boundary.
  float s = r * r;
  while (s > 0 && std::sqrt(s) >= r) s = std::nextafter(s, 0.0f);
  while (std::sqrt(s) < r) s = std::nextafter(s, std::numeric_limits<float>::infinity());
  return s;
}

bool MoveTouchesSegment(Vector2 from, Vector2 to, Vector2 a, Vector2 b, float limit) {
  // The crossing test is needed because end-point distances miss it: the two segments (0,0)-(2,0)
  // and (1,-1)-(1,1) cross, yet measure 1 apart.
  return LineSegmentsIntersect(from, to, a, b) || SegmentToSegmentDistanceSquared(from, to, a, b) < limit;
}

float DistanceToPolyline(Vector2 p, const std::vector<Vector2>& points) {
  float best = std::numeric_limits<float>::max();
  for (size_t k = 0; k + 1 < points.size(); ++k) best = std::min(best, PointToSegmentDistance(p, points[k], points[k + 1]));
  return best;
}

}  // namespace ArrowCore::LineGeometry
