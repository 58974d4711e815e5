/*
 * Each function returns a closure that answers whether a point lies inside. The closures hold
 * their parameters and inner shapes by value, so a composed shape stands alone after its parts are
 * gone. Moving and turning work backwards, on the point asked about and not on the shape.
 */
#include "Engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace Engine::Shapes {

float Len(P a) { return std::sqrt(a.x * a.x + a.y * a.y); }

float SegmentDistance(P p, P a, P b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  // t is the place of the nearest point along the segment, 0 at a and 1 at b. The tiny addend
  // avoids dividing by zero when both ends coincide; t is then 0 and the distance is to a.
  float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy + 1e-12f), 0.0f, 1.0f);
  return Len({p.x - (a.x + t * dx), p.y - (a.y + t * dy)});
}

Shape Disc(P c, float r) {
  return [=](P p) { return Len({p.x - c.x, p.y - c.y}) <= r; };
}
Shape Ellipse(P c, float rx, float ry) {
  return [=](P p) {
    float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
    return dx * dx + dy * dy <= 1;
  };
}
Shape Ring(P c, float r0, float r1) {
  return [=](P p) {
    float d = Len({p.x - c.x, p.y - c.y});
    return d >= r0 && d <= r1;
  };
}
Shape Capsule(P a, P b, float width) {
  return [=](P p) { return SegmentDistance(p, a, b) <= width / 2; };
}
Shape Stroke(std::vector<P> pts, float width) {
  return [pts = std::move(pts), width](P p) {
    // Written as i + 1 < size because size - 1 would wrap around for an empty list. A single point
    // has no segment and covers nothing.
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      if (SegmentDistance(p, pts[i], pts[i + 1]) <= width / 2) return true;
    return false;
  };
}
Shape Polygon(std::vector<P> pts) {
  return [pts = std::move(pts)](P p) {
    bool inside = false;
    // Each edge crossed to the right of p flips the answer. Comparing with > at both ends counts a
    // shared corner once and leaves out level edges, which would divide by zero.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
      if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
          p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
        inside = !inside;
    return inside;
  };
}
Shape RoundBox(float x0, float y0, float x1, float y1, float r) {
  return [=](P p) {
    // The nearest point of the box shrunk by r; within r of it is inside, which rounds the
    // corners. r must be at most half of each side, or clamp gets its bounds reversed.
    float cx = std::clamp(p.x, x0 + r, x1 - r), cy = std::clamp(p.y, y0 + r, y1 - r);
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1 && Len({p.x - cx, p.y - cy}) <= r;
  };
}
Shape Union(std::vector<Shape> shapes) {
  return [shapes = std::move(shapes)](P p) {
    for (const auto& s : shapes)
      if (s(p)) return true;
    return false;
  };
}
Shape Minus(Shape a, Shape b) {
  return [=](P p) { return a(p) && !b(p); };
}
Shape Intersect(Shape a, Shape b) {
  return [=](P p) { return a(p) && b(p); };
}
// Tries 16 directions, 22.5 degrees apart, at half and full distance. A point outside costs 33
// calls of the inner shape, and nesting multiplies that.
Shape Grow(Shape shape, float by) {
  return [=](P p) {
    if (shape(p)) return true;
    for (int i = 0; i < 16; ++i) {
      float a = i * kPi / 8;
      for (float f : {0.5f, 1.0f})
        if (shape({p.x + by * f * std::cos(a), p.y + by * f * std::sin(a)})) return true;
    }
    return false;
  };
}
Shape Moved(Shape shape, P o) {
  return [=](P p) { return shape({p.x - o.x, p.y - o.y}); };
}
Shape Rotated(Shape shape, P c, float degrees) {
  // The minus turns the query point back, so with y upward positive degrees turn the shape
  // counterclockwise: at 90, the point above c looks up the one to its right.
  float a = -degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
  return [=](P p) {
    float dx = p.x - c.x, dy = p.y - c.y;
    return shape({c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs});
  };
}

}  // namespace Engine::Shapes
