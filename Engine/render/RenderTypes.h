#pragma once
// Plain values the drawing interface speaks in. Everything a renderer receives is in screen
// pixels of its output: origin at the top left, y growing downward.
#include <array>
#include <cstdint>

#include "Engine/core/Math.h"

namespace Engine {

// A texture made by one renderer; 0 means "no texture" (a flat colour).
using TextureHandle = uint32_t;
inline constexpr TextureHandle kNoTexture = 0;

struct PixelSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

enum class LineJoin { Miter, Round, Bevel };
enum class LineCap { Butt, Round, Square };
enum class TextureFilter { Point, Bilinear };

// How a polyline looks: width in pixels, a colour that runs from startColor at the first point to
// endColor at the last (by distance along the line), the shape of its corners and of its ends.
struct LineStyle {
  float width = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();
  LineJoin join = LineJoin::Round;
  LineCap cap = LineCap::Butt;
};

// One corner of a triangle mesh; uv runs from 0 to 1 across a texture (0,0 its top left).
struct MeshVertex {
  Vector2 position;
  Color color;
  Vector2 uv;
};

// A textured or flat four-cornered shape. Corners go top-left, top-right, bottom-right,
// bottom-left of the image, so rotation, flips and skew are all just where the corners sit.
struct QuadDraw {
  std::array<Vector2, 4> corners{};
  Rect uv{0, 0, 1, 1};  // part of the texture shown, in 0..1 (x, y = top left)
  Color color = Color::White();  // multiplies the texture; the fill colour when there is none
  TextureHandle texture = kNoTexture;

  // An upright screen rectangle turned by `rotationDegrees` counter-clockwise (as seen on screen)
  // about its centre.
  static QuadDraw FromRect(Rect screenRect, float rotationDegrees = 0, Color color = Color::White(),
                           TextureHandle texture = kNoTexture);
};

// What the draws that follow belong to. Renderers may ignore it; the recorder keeps it with each
// draw so tests can tell which object drew what, in which order.
struct DrawTag {
  int sortingLayer = 0;
  int sortingOrder = 0;
  unsigned long long objectId = 0;  // 0: not a scene object (overlays, direct calls)
  bool overlay = false;
};

}  // namespace Engine
