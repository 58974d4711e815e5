#pragma once
// A small picture drawn from shapes: each shape is a test on points of the unit square (x to the
// right, y upward), filled with a colour or a colour function, sampled 4 × 4 times per pixel so
// edges are smooth, and laid over what is drawn already.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace UiArt {

struct P {
  float x, y;
};
struct Rgba {
  float r, g, b, a;
};

Rgba Hex(const char* hex, float alpha = 1);
Rgba Mix(Rgba a, Rgba b, float t);

using Shape = std::function<bool(P)>;
using Paint = std::function<Rgba(P)>;

// Shapes.
Shape Disc(P c, float r);
Shape Ellipse(P c, float rx, float ry);
Shape Ring(P c, float r0, float r1);
Shape Capsule(P a, P b, float width);  // a thick segment with round ends
Shape Stroke(std::vector<P> points, float width);
Shape Polygon(std::vector<P> points);
Shape RoundBox(float x0, float y0, float x1, float y1, float r);
Shape Heart(P c, float size);  // size: about the heart's width
Shape Star(P c, float outer, float inner, float rotationDegrees = 0);
Shape Union(std::vector<Shape> shapes);
Shape Minus(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// `shape` grown by `by` (tested on a ring of samples around each point; for outlines).
Shape Grow(Shape shape, float by);
Shape Moved(Shape shape, P offset);
Shape Rotated(Shape shape, P centre, float degrees);

// A paint from the top colour to the bottom colour.
Paint Vertical(Rgba top, Rgba bottom, float y0 = 0, float y1 = 1);
Paint Flat(Rgba colour);

class Picture {
public:
  Picture(int width, int height);
  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, Rgba colour) { Fill(shape, Flat(colour)); }
  // Writes it as a PNG; false with a line on stderr when it cannot.
  bool Save(const std::string& path) const;
  int width() const { return _w; }
  int height() const { return _h; }

private:
  int _w, _h;
  std::vector<Rgba> _px;  // premultiplied, rows top to bottom
};

}  // namespace UiArt
