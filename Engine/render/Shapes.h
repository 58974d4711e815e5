#pragma once
// Shapes for pictures drawn in code: each shape is a test on points of the unit square (x to the
// right, y upward). Pictures sample them several times per pixel for smooth edges; the built-in
// interface icons and the art tool both compose their pictures from these.
#include <functional>
#include <vector>

namespace Engine::Shapes {

struct P {
  float x, y;
};

using Shape = std::function<bool(P)>;

constexpr float kPi = 3.14159265f;

float Len(P a);
// Distance from `p` to the segment from `a` to `b` (a point when they coincide).
float SegmentDistance(P p, P a, P b);

Shape Disc(P c, float r);
Shape Ellipse(P c, float rx, float ry);
Shape Ring(P c, float r0, float r1);
Shape Capsule(P a, P b, float width);  // a thick segment with round ends
// A thick line through the points with round ends and joins.
Shape Stroke(std::vector<P> points, float width);
Shape Polygon(std::vector<P> points);  // even-odd rule
Shape RoundBox(float x0, float y0, float x1, float y1, float r);
Shape Union(std::vector<Shape> shapes);
Shape Minus(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// `shape` grown by `by` (tested on a ring of samples around each point; for outlines).
Shape Grow(Shape shape, float by);
Shape Moved(Shape shape, P offset);
Shape Rotated(Shape shape, P centre, float degrees);

}  // namespace Engine::Shapes
