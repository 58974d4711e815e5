#pragma once
// A small picture drawn from shapes: each shape is a test on points of the unit square (x to the
// right, y upward), filled with a colour or a colour function, sampled 4 × 4 times per pixel so
// edges are smooth, and laid over what is drawn already.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Engine/render/Shapes.h"

namespace UiArt {

using Engine::Shapes::P;
using Engine::Shapes::Shape;
struct Rgba {
  float r, g, b, a;
};

Rgba Hex(const char* hex, float alpha = 1);
Rgba Mix(Rgba a, Rgba b, float t);

using Paint = std::function<Rgba(P)>;

// Shapes: the engine's, plus two of the art's own.
using Engine::Shapes::Capsule;
using Engine::Shapes::Disc;
using Engine::Shapes::Ellipse;
using Engine::Shapes::Grow;
using Engine::Shapes::Intersect;
using Engine::Shapes::Minus;
using Engine::Shapes::Moved;
using Engine::Shapes::Polygon;
using Engine::Shapes::Ring;
using Engine::Shapes::Rotated;
using Engine::Shapes::RoundBox;
using Engine::Shapes::Stroke;
using Engine::Shapes::Union;
Shape Heart(P c, float size);  // size: about the heart's width
Shape Star(P c, float outer, float inner, float rotationDegrees = 0);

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
