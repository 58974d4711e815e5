#pragma once
// Plane geometry of lines: taps and collisions are computed from a line's points, not from
// colliders. All in world units.
#include <limits>
#include <vector>

#include "Engine/core/Math.h"

namespace ArrowCore::LineGeometry {

// Distance from p to the segment a-b; a segment with squared length below 0.0001 (shorter than
// 0.01) counts as the point a. The one point-to-segment distance for taps, collisions and exit
// paths alike: the collision test and the exit-path planning (the automatic player, the level
// proofs and so the shipped pack's records) have always measured with this cut-off, and the taps,
// which measured with a finer one, give the same results with it on every pinned tap log.
float PointToSegmentDistance(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b);
// Whether p1-p2 and p3-p4 cross, ends included. Nearly parallel segments (|cross| < 0.0001),
// collinear ones too, count as not crossing.
bool LineSegmentsIntersect(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3, Engine::Vector2 p4);
// The smallest of the four end-point-to-segment distances.
float SegmentToSegmentDistance(Engine::Vector2 a1, Engine::Vector2 a2, Engine::Vector2 b1, Engine::Vector2 b2);
// PointToSegmentDistance and SegmentToSegmentDistance squared, computed the same way without the
// square root.
float PointToSegmentDistanceSquared(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b);
float SegmentToSegmentDistanceSquared(Engine::Vector2 a1, Engine::Vector2 a2, Engine::Vector2 b1, Engine::Vector2 b2);
// The smallest float s whose square root is not below r (0 when r is not above 0 or not a
// number). The square root is correctly rounded and never decreases, so sqrt(s) < r holds exactly
// when s < SquaredLimit(r): comparing a squared distance with it gives the same answers as
// comparing the distance with r.
float SquaredLimit(float r);
// Whether the head's move `from`-`to` touches the segment a-b: they cross, or come closer than
// the distance whose SquaredLimit is `limit`.
bool MoveTouchesSegment(Engine::Vector2 from, Engine::Vector2 to, Engine::Vector2 a, Engine::Vector2 b, float limit);
// The smallest PointToSegmentDistance from p to the segments of `points`; the largest float when
// there are fewer than two points.
float DistanceToPolyline(Engine::Vector2 p, const std::vector<Engine::Vector2>& points);
// (b - a) normalised, or (0, 0) when its length is at most 0.00001.
Engine::Vector2 Direction(Engine::Vector2 from, Engine::Vector2 to);

}  // namespace ArrowCore::LineGeometry
