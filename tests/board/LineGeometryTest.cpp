#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "ArrowCore/LineGeometry.h"

namespace {

namespace G = ArrowCore::LineGeometry;
using Engine::Vector2;

TEST(LineGeometryTest, DistanceToASegmentIsClampedToItsEnds) {
  struct Case {
    Vector2 p, a, b;
    float distance;
  };
  const std::vector<Case> cases = {
      {{1, 0.49f}, {0, 0}, {2, 0}, 0.49f},  // beside the middle
      {{1, 0.5f}, {0, 0}, {2, 0}, 0.5f},
      {{3, 0}, {0, 0}, {2, 0}, 1.0f},       // past the end: to the end point
      {{-3, 4}, {0, 0}, {2, 0}, 5.0f},      // before the start
      {{1, 1}, {1, 0}, {1, 0}, 1.0f},       // a degenerate segment is its point
      // Shorter than 0.01: measured to its start, as the tail segment of a moving line about to
      // drop a point is, by a tap and by a collision alike.
      {{1, 0}, {0, 0}, {0.009f, 0}, 1.0f},
      {{1, 0}, {0, 0}, {0.011f, 0}, 0.989f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(G::PointToSegmentDistance(c.p, c.a, c.b), c.distance) << c.p.x << "," << c.p.y;
}

TEST(LineGeometryTest, PolylineDistanceIsTheNearestSegment) {
  std::vector<Vector2> line = {{0, 0}, {0, 2}, {3, 2}};
  EXPECT_FLOAT_EQ(G::DistanceToPolyline({1, 1}, line), 1.0f);
  EXPECT_FLOAT_EQ(G::DistanceToPolyline({2, 2.25f}, line), 0.25f);
  EXPECT_EQ(G::DistanceToPolyline({0, 0}, {{0, 0}}), std::numeric_limits<float>::max());
}

TEST(LineGeometryTest, SegmentsCrossEndsIncludedButNeverWhenParallel) {
  struct Case {
    const char* name;
    Vector2 p1, p2, p3, p4;
    bool crosses;
  };
  const std::vector<Case> cases = {
      {"cross", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
      {"end on segment", {0, 0}, {1, 0}, {1, -1}, {1, 1}, true},
      {"ends meet", {0, 0}, {1, 0}, {1, 0}, {1, 1}, true},
      {"short of it", {0, 0}, {0.9f, 0}, {1, -1}, {1, 1}, false},
      {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
      {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(G::LineSegmentsIntersect(c.p1, c.p2, c.p3, c.p4), c.crosses) << c.name;
}

TEST(LineGeometryTest, SegmentDistanceIsTheNearestEnd) {
  // A head step passing 0.4 beside a line; a parallel one at 1 unit.
  EXPECT_FLOAT_EQ(G::SegmentToSegmentDistance({0, 0.4f}, {1, 0.4f}, {0.5f, 0}, {0.5f, -3}), 0.4f);
  EXPECT_FLOAT_EQ(G::SegmentToSegmentDistance({0, 1}, {2, 1}, {0, 0}, {2, 0}), 1.0f);
}

TEST(LineGeometryTest, DirectionIsUnitOrZero) {
  EXPECT_EQ(G::Direction({0, 0}, {0, 3}), Vector2(0, 1));
  EXPECT_EQ(G::Direction({1, 1}, {1, 1.000001f}), Vector2(0, 0));
}

}  // namespace
