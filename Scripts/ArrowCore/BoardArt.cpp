/*
 * Paints the board's sprites from shape functions over (u, v). Paint samples such a function
 * sixteen times a pixel and packs the result into RGBA bytes, PaintSprite turns those into a
 * texture and a sprite, and the named pictures hand their shapes to it through MakeSprite.
 * CircleDot fills its bytes directly instead. Each named picture keeps its sprite in a
 * function-local static, so it is painted on the first call and later calls return the same shared
 * object.
 */
#include "ArrowCore/BoardArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/core/Math.h"
#include "Engine/render/Texture.h"

namespace ArrowCore::BoardArt {
namespace {

using Engine::Color;

std::vector<uint8_t> Paint(int width, int height, const Shader& shade) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
  constexpr int kSamples = 4;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(width);
          // Row 0 of the buffer gets v near 1, so the first row holds the top of the picture. The
          // half offset centres the samples: across pixel 0 they fall at 0.125, 0.375, 0.625 and
          // 0.875.
          float v = 1.0f - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(height);
          Color c;
          if (!shade(u, v, c)) continue;
          // Colour is weighted by alpha here and divided by the summed alpha below, so missed
          // samples thin an edge without darkening it. With 4 of 16 samples opaque white, r and a
          // are both 4: the colour stays 255 and alpha becomes 63.75, rounded to 64.
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      size_t i = (static_cast<size_t>(y) * width + x) * 4;
      float n = kSamples * kSamples;
      // With no visible sample the division would be 0 / 0; the pixel keeps its zero bytes.
      if (a > 0) {
        rgba[i] = static_cast<uint8_t>(std::lround(std::clamp(r / a, 0.0f, 1.0f) * 255));
        rgba[i + 1] = static_cast<uint8_t>(std::lround(std::clamp(g / a, 0.0f, 1.0f) * 255));
        rgba[i + 2] = static_cast<uint8_t>(std::lround(std::clamp(b / a, 0.0f, 1.0f) * 255));
      }
      rgba[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a / n, 0.0f, 1.0f) * 255));
    }
  return rgba;
}

std::shared_ptr<Engine::Sprite> MakeSprite(int width, int height, const Shader& shade, float pixelsPerUnit,
                                           Engine::Vector2 pivot = {0.5f, 0.5f}) {
  return PaintSprite(width, height, shade, pixelsPerUnit, pivot);
}

// Signed side of point p against the edge a -> b (positive on the left).
float Side(float px, float py, float ax, float ay, float bx, float by) { return (bx - ax) * (py - ay) - (by - ay) * (px - ax); }

// Dividing by scale shrinks the heart about (0.5, 0.45): at 0.78 a point counts as further out
// than it is, so fewer points pass.
bool InHeart(float u, float v, float scale) {
  // (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0 on a frame that holds the whole curve.
  float x = (u - 0.5f) * 2.6f / scale;
  float y = (v - 0.45f) * 2.6f / scale;
  float q = x * x + y * y - 1;
  return q * q * q - x * x * y * y * y <= 0;
}

}  // namespace

std::shared_ptr<Engine::Sprite> PaintSprite(int width, int height, const Shader& shade, float pixelsPerUnit, Engine::Vector2 pivot) {
  auto texture = Engine::Texture::FromPixels(width, height, Paint(width, height, shade));
  return Engine::Sprite::Create(texture, pixelsPerUnit, pivot);
}

std::shared_ptr<Engine::Sprite> ArrowHead() {
  static auto sprite = MakeSprite(
      64, 64,
      [](float u, float v, Color& out) {
        // Tip at the top, a wide base with a shallow notch so it reads as an arrow head.
        const float tipX = 0.5f, tipY = 0.96f, leftX = 0.06f, rightX = 0.94f, baseY = 0.18f, notchY = 0.34f;
        // The outline runs clockwise from left corner to tip to right corner, so inside points
        // have a Side of zero or less for both edges.
        bool left = Side(u, v, leftX, baseY, tipX, tipY) <= 0;
        bool right = Side(u, v, tipX, tipY, rightX, baseY) <= 0;
        // The lower edge rises from 0.18 at the corners to 0.34 under the tip; at u = 0.28 it is
        // 0.26.
        float notch = notchY - (notchY - baseY) * std::fabs(u - tipX) / (tipX - leftX);
        bool aboveNotch = v >= notch;
        if (!(left && right && aboveNotch)) return false;
        out = Color::White();
        return true;
      },
      64, {0.5f, 0.4f});
  return sprite;
}

std::shared_ptr<Engine::Sprite> PictureCell() {
  static auto sprite = MakeSprite(
      32, 32,
      [](float u, float v, Color& out) {
        const float inset = 0.03f, radius = 0.22f;
        // (x, y) is the nearest point of the inner square 0.25..0.75, so the distance test rounds
        // only the corners: (0.05, 0.05) is 0.28 away and falls outside.
        float x = std::clamp(u, inset + radius, 1 - inset - radius);
        float y = std::clamp(v, inset + radius, 1 - inset - radius);
        if (std::hypot(u - x, v - y) > radius) return false;
        float shade = 0.86f + 0.14f * v;  // lighter at the top
        out = Color(shade, shade, shade, 1);
        return true;
      },
      32);
  return sprite;
}

std::shared_ptr<Engine::Sprite> HeartFull() {
  static auto sprite = MakeSprite(
      64, 64,
      [](float u, float v, Color& out) {
        if (!InHeart(u, v, 1.0f)) return false;
        // The highlight fades linearly to nothing 0.18 from its centre; halfway out glow is 0.5
        // and the blend 0.4.
        float glow = std::max(0.0f, 1.0f - std::hypot(u - 0.34f, v - 0.62f) / 0.18f);
        out = Color::Lerp(Color(0.86f, 0.16f, 0.24f, 1), Color(1, 0.75f, 0.78f, 1), glow * 0.8f);
        return true;
      },
      64);
  return sprite;
}

std::shared_ptr<Engine::Sprite> HeartEmpty() {
  static auto sprite = MakeSprite(
      64, 64,
      [](float u, float v, Color& out) {
        if (!InHeart(u, v, 1.0f)) return false;
        // The smaller heart is the pale, half-transparent inside; what lies between the two hearts
        // becomes the rim.
        out = InHeart(u, v, 0.78f) ? Color(0.82f, 0.83f, 0.86f, 0.55f) : Color(0.55f, 0.56f, 0.6f, 1);
        return true;
      },
      64);
  return sprite;
}

std::shared_ptr<Engine::Sprite> Background() {
  static auto sprite = MakeSprite(
      8, 256,
      [](float, float v, Color& out) {
        out = Color::Lerp(Color(0.90f, 0.93f, 0.98f, 1), Color(0.99f, 0.99f, 1.0f, 1), v);
        return true;
      },
      8);
  return sprite;
}

std::shared_ptr<Engine::Sprite> CircleDot() {
  static auto sprite = [] {
    std::vector<uint8_t> rgba(32 * 32 * 4, 0);
    for (int j = 0; j < 32; ++j)
      for (int i = 0; i < 32; ++i) {
        // One test per pixel gives a hard edge. Pixel (0, 16) is exactly 16 away and is kept,
        // while (0, 0) at about 22.6 stays transparent.
        float d = std::hypot(static_cast<float>(i - 16), static_cast<float>(j - 16));
        if (d > 16) continue;
        size_t k = (static_cast<size_t>(j) * 32 + i) * 4;
        rgba[k] = rgba[k + 1] = rgba[k + 2] = rgba[k + 3] = 255;
      }
    return Engine::Sprite::Create(Engine::Texture::FromPixels(32, 32, std::move(rgba)), 32);
  }();
  return sprite;
}

}  // namespace ArrowCore::BoardArt
