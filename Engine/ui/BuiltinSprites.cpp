/*
 * Draws icons from geometry instead of loading pictures. A name selects a shape, which is a test
 * of whether a point lies inside it, in a unit square with y growing upward. The rasterizer runs
 * that test over a pixel grid and writes the coverage as alpha on white. The finished sprite is
 * kept in a map until the program ends, so each shape is rasterized once, on its first request.
 */
#include "Engine/ui/BuiltinSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "Engine/render/Shapes.h"

namespace Engine {
namespace {

constexpr int kSize = 128;
// 4 × 4 samples give 17 possible coverage levels for an edge pixel.
constexpr int kSamples = 4;  // per axis, per pixel
using namespace Shapes;

// Points of the ring between two angles (degrees, counter-clockwise from the right).
Shape Arc(P c, float r0, float r1, float fromDeg, float toDeg) {
  // Captures by value, because the returned shape is called after this function's arguments are
  // gone.
  return [=](P p) {
    float d = Len({p.x - c.x, p.y - c.y});
    if (d < r0 || d > r1) return false;
    float a = std::atan2(p.y - c.y, p.x - c.x) * 180 / kPi;
    // atan2 gives -180..180; the lower half is moved to 180..360 to match the degrees passed in.
    if (a < 0) a += 360;
    // A start above the end means the arc crosses 0°: 300 to 60 accepts 300..360 and 0..60, the
    // 120° facing right.
    return fromDeg <= toDeg ? (a >= fromDeg && a <= toDeg) : (a >= fromDeg || a <= toDeg);
  };
}

std::vector<P> StarPoints(P c, float outer, float inner, int points) {
  std::vector<P> pts;
  for (int i = 0; i < points * 2; ++i) {
    // The first vertex points straight up and each step turns half a point: for five points, 36°
    // between ten vertices that alternate between the outer and inner radius.
    float a = kPi / 2 + i * kPi / points;
    float r = i % 2 == 0 ? outer : inner;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

Shape Heart() {
  // (x² + y² − 1)³ − x² y³ ≤ 0 spans about x ∈ [−1.14, 1.14], y ∈ [−1, 1.24].
  return [](P p) {
    // Maps the unit square to x from about -1.23 to 1.23 and y from about -1.10 to 1.35, so the
    // whole curve fits with a small margin.
    float x = (p.x - 0.5f) * 2.45f, y = (p.y - 0.45f) * 2.45f;
    float a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0;
  };
}

Shape Gear() {
  std::vector<Shape> parts{Disc({0.5f, 0.5f}, 0.33f)};
  // Eight teeth, 45° apart. Each starts at radius 0.30, inside the 0.33 body, so no gap shows
  // between them.
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4;
    float c = std::cos(a), s = std::sin(a);
    // A tooth: a short thick stroke outward from the body.
    parts.push_back(Stroke({{0.5f + 0.30f * c, 0.5f + 0.30f * s}, {0.5f + 0.40f * c, 0.5f + 0.40f * s}}, 0.13f));
  }
  // The hole is taken out after the union, so it goes through everything joined before.
  return Minus(Union(std::move(parts)), Disc({0.5f, 0.5f}, 0.14f));
}

// Coordinates are fractions of the sprite's side, measured from the bottom left. A name that
// matches no test ends in a null shape, which BuiltinSprite checks before rasterizing.
Shape MakeShape(std::string_view name) {
  const float w = 0.13f;  // stroke width of line icons
  if (name == "circle") return Disc({0.5f, 0.5f}, 0.5f);
  if (name == "ring") return Ring({0.5f, 0.5f}, 0.38f, 0.5f);
  if (name == "heart") return Heart();
  if (name == "star") return Polygon(StarPoints({0.5f, 0.54f}, 0.5f, 0.2f, 5));
  if (name == "check") return Stroke({{0.2f, 0.52f}, {0.42f, 0.3f}, {0.8f, 0.72f}}, w);
  if (name == "cross") return Union({Stroke({{0.25f, 0.25f}, {0.75f, 0.75f}}, w), Stroke({{0.25f, 0.75f}, {0.75f, 0.25f}}, w)});
  if (name == "plus") return Union({Stroke({{0.2f, 0.5f}, {0.8f, 0.5f}}, w), Stroke({{0.5f, 0.2f}, {0.5f, 0.8f}}, w)});
  if (name == "minus") return Stroke({{0.2f, 0.5f}, {0.8f, 0.5f}}, w);
  if (name == "play") return Polygon({{0.3f, 0.18f}, {0.3f, 0.82f}, {0.84f, 0.5f}});
  if (name == "pause") return Union({RoundBox(0.24f, 0.2f, 0.42f, 0.8f, 0.05f), RoundBox(0.58f, 0.2f, 0.76f, 0.8f, 0.05f)});
  if (name == "arrow-left") return Stroke({{0.62f, 0.18f}, {0.3f, 0.5f}, {0.62f, 0.82f}}, w);
  if (name == "arrow-right") return Stroke({{0.38f, 0.18f}, {0.7f, 0.5f}, {0.38f, 0.82f}}, w);
  // The door box starts at 0.06, below the wall's bottom at 0.1, so the doorway is open at the
  // bottom and its lower rounded corners fall outside the wall.
  if (name == "home")
    return Minus(Union({Polygon({{0.08f, 0.5f}, {0.5f, 0.9f}, {0.92f, 0.5f}}), RoundBox(0.2f, 0.1f, 0.8f, 0.56f, 0.04f)}),
                 RoundBox(0.41f, 0.06f, 0.59f, 0.36f, 0.03f));
  // From 105 to 30 the arc runs the long way round through 0°, covering 285° and leaving the gap
  // between 30° and 105°.
  if (name == "restart")
    // A ring open at the upper right, with an arrow head at its end pointing into the gap.
    return Union({Arc({0.5f, 0.5f}, 0.24f, 0.37f, 105, 30), Polygon({{0.90f, 0.73f}, {0.63f, 0.57f}, {0.67f, 0.86f}})});
  if (name == "gear") return Gear();
  if (name == "sound")
    return Union({Polygon({{0.1f, 0.38f}, {0.28f, 0.38f}, {0.5f, 0.18f}, {0.5f, 0.82f}, {0.28f, 0.62f}, {0.1f, 0.62f}}),
                  Arc({0.5f, 0.5f}, 0.17f, 0.25f, 300, 60), Arc({0.5f, 0.5f}, 0.32f, 0.4f, 305, 55)});
  if (name == "music")
    return Union({Disc({0.33f, 0.25f}, 0.15f), Disc({0.73f, 0.33f}, 0.15f), Stroke({{0.46f, 0.26f}, {0.46f, 0.86f}}, 0.08f),
                  Stroke({{0.86f, 0.34f}, {0.86f, 0.94f}}, 0.08f), Polygon({{0.42f, 0.9f}, {0.9f, 0.98f}, {0.9f, 0.84f}, {0.42f, 0.76f}})});
  if (name == "vibrate")
    return Union({Minus(RoundBox(0.32f, 0.12f, 0.68f, 0.88f, 0.07f), RoundBox(0.39f, 0.22f, 0.61f, 0.8f, 0.02f)),
                  Stroke({{0.2f, 0.35f}, {0.2f, 0.65f}}, 0.07f), Stroke({{0.8f, 0.35f}, {0.8f, 0.65f}}, 0.07f),
                  Stroke({{0.07f, 0.42f}, {0.07f, 0.58f}}, 0.06f), Stroke({{0.93f, 0.42f}, {0.93f, 0.58f}}, 0.06f)});
  // The shackle is the upper half of a ring centred at 0.58, above the body's top at 0.55; the two
  // short strokes carry its ends down into the body.
  if (name == "lock")
    return Union({RoundBox(0.2f, 0.08f, 0.8f, 0.55f, 0.06f), Arc({0.5f, 0.58f}, 0.16f, 0.25f, 0, 180),
                  Stroke({{0.29f, 0.5f}, {0.29f, 0.6f}}, 0.09f), Stroke({{0.71f, 0.5f}, {0.71f, 0.6f}}, 0.09f)});
  return nullptr;
}

std::shared_ptr<Sprite> Rasterize(const Shape& shape) {
  // The shape at every pixel corner first; only pixels whose corners disagree sit on an edge and
  // are sampled finely (every feature of these icons is several pixels wide).
  std::vector<uint8_t> corner(static_cast<size_t>(kSize + 1) * (kSize + 1));
  // One more corner than pixels on each axis: neighbouring pixels share corners, so 129 × 129
  // tests serve the whole grid.
  for (int y = 0; y <= kSize; ++y)
    for (int x = 0; x <= kSize; ++x)
      corner[static_cast<size_t>(y) * (kSize + 1) + x] =
          shape({static_cast<float>(x) / kSize, 1 - static_cast<float>(y) / kSize}) ? 1 : 0;
  // Every byte starts at 255, so the colour is already white and only alpha is written below.
  std::vector<uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      auto at = [&](int dx, int dy) { return corner[static_cast<size_t>(y + dy) * (kSize + 1) + x + dx]; };
      int corners = at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1);
      uint8_t alpha;
      // Pixels whose corners agree are never sampled, so a detail that slips between corners is
      // lost. New shapes need features wider than a pixel.
      if (corners == 0 || corners == 4) {
        alpha = corners == 4 ? 255 : 0;
      } else {
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx) {
            // Samples sit at the centres of the sub-cells, 0.125, 0.375, 0.625 and 0.875 of the
            // way across the pixel.
            float u = (x + (sx + 0.5f) / kSamples) / kSize;
            float v = 1 - (y + (sy + 0.5f) / kSamples) / kSize;  // rows run downward
            if (shape({u, v})) ++hits;
          }
        // 8 hits of 16 give 8 × 255 / 16 = 127, rounded down; all 16 give 255.
        alpha = static_cast<uint8_t>(hits * 255 / (kSamples * kSamples));
      }
      rgba[(static_cast<size_t>(y) * kSize + x) * 4 + 3] = alpha;
    }
  return Sprite::FromPixels(kSize, kSize, std::move(rgba));
}

}  // namespace

// These are the names MakeShape tests for. Nothing links the two lists, so a new icon has to be
// added to both.
const std::vector<std::string>& BuiltinSpriteNames() {
  static const std::vector<std::string> names{"circle", "ring",       "heart",       "star", "check",   "cross", "plus",
                                              "minus",  "play",       "pause",       "arrow-left",      "arrow-right",
                                              "home",   "restart",    "gear",        "sound", "music",  "vibrate", "lock"};
  return names;
}

std::shared_ptr<Sprite> BuiltinSprite(std::string_view name) {
  // std::less<> lets find() compare a string_view directly, without building a std::string for
  // each lookup.
  static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  Shape shape = MakeShape(name);
  // Unknown names are not stored, so the map grows only by names that have a shape.
  if (!shape) return nullptr;
  auto sprite = Rasterize(shape);
  made.emplace(std::string(name), sprite);
  return sprite;
}

}  // namespace Engine
