/*
 * Rasterises shapes into a pixel buffer and writes it as a PNG. A shape answers whether a point is
 * inside and a paint gives the colour at a point; Fill combines the two for every pixel and blends
 * the result over what earlier calls left, so the order of calls is the stacking order. Colours
 * stay premultiplied in the buffer until Save converts them back.
 */
#include "Canvas.h"

#include <algorithm>
#include <iostream>

#include "Engine/core/Math.h"
#include "Engine/render/Screenshot.h"

namespace UiArt {
using Engine::Shapes::kPi;

// Text that is not a colour gives white; alpha multiplies whatever alpha the text carries.
Rgba Hex(const char* hex, float alpha) {
  Engine::Color c = Engine::Color::FromHex(hex).value_or(Engine::Color::White());
  return {c.r, c.g, c.b, c.a * alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Shape Heart(P c, float size) {
  // (x² + y² − 1)³ − x² y³ ≤ 0, about 2.28 units wide and 2.25 high, centred.
  float k = 2.28f / size;
  return [=](P p) {
    float x = (p.x - c.x) * k * 1.0f, y = (p.y - c.y) * k + 0.1f;
    float q = x * x + y * y - 1;
    return q * q * q - x * x * y * y * y <= 0;
  };
}
// Ten corners 36 degrees apart, alternating outer and inner radius; without rotation the first
// points straight up.
Shape Star(P c, float outer, float inner, float rotationDegrees) {
  std::vector<P> pts;
  for (int i = 0; i < 10; ++i) {
    float a = (90 + rotationDegrees + i * 36.0f) * kPi / 180;
    float r = i % 2 == 0 ? outer : inner;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return Polygon(pts);
}
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1) {
  // With y0 = 0.12 and y1 = 0.86, a point at 0.49 gets an even mix; points beyond the range keep
  // the end colours. y0 and y1 must differ, as their difference is the divisor.
  return [=](P p) { return Mix(bottom, top, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}
Paint Flat(Rgba colour) {
  return [=](P) { return colour; };
}

Picture::Picture(int width, int height) : _w(width), _h(height), _px(static_cast<size_t>(width * height), {0, 0, 0, 0}) {}

void Picture::Fill(const Shape& shape, const Paint& paint) {
  constexpr int n = 4;
  float aspect = static_cast<float>(_h) / static_cast<float>(_w);
  for (int y = 0; y < _h; ++y)
    for (int x = 0; x < _w; ++x) {
      int hits = 0;
      P centre{(x + 0.5f) / _w, (1 - (y + 0.5f) / _h) * aspect};
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
          // Units: x 0..1 across, y 0..height/width upward, so shapes keep their proportions.
          P p{(x + (sx + 0.5f) / n) / _w, (1 - (y + (sy + 0.5f) / n) / _h) * aspect};
          if (shape(p)) ++hits;
        }
      if (!hits) continue;
      float cover = static_cast<float>(hits) / (n * n);
      // The colour is taken once, at the pixel's centre, even if the centre itself lies outside
      // the shape; smooth edges come from cover alone, so 4 hits of 16 give a quarter of the
      // paint's alpha.
      Rgba c = paint(centre);
      float a = c.a * cover;
      Rgba& d = _px[static_cast<size_t>(y * _w + x)];
      d = {c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), a + d.a * (1 - a)};
    }
}

bool Picture::Save(const std::string& path) const {
  std::vector<uint8_t> rgba;
  rgba.reserve(_px.size() * 4);
  for (const Rgba& p : _px) {
    float a = p.a;
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // Undoes the premultiplication: a half-covered red pixel is stored as (0.5, 0, 0, 0.5) and
    // written as 255, 0, 0, 128. Fully clear pixels become zeros, which avoids dividing by zero.
    rgba.push_back(byte(a > 0 ? p.r / a : 0));
    rgba.push_back(byte(a > 0 ? p.g / a : 0));
    rgba.push_back(byte(a > 0 ? p.b / a : 0));
    rgba.push_back(byte(a));
  }
  std::string error;
  if (!Engine::SavePng(path, {_w, _h}, rgba, &error)) {
    std::cerr << path << ": " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace UiArt
