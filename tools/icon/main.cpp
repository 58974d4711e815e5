// unspool-icon OUT.png [SIZE]: draws the application icon, a square of SIZE pixels (256 unless
// given, 16 to 1024): three bent arrow lines on a rounded dark tile, one of them sliding out.
// The install step runs it so the icon is always made from this code, never kept as a binary.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/core/Math.h"
#include "Engine/render/Screenshot.h"

namespace {

struct P {
  float x, y;
};

float SegmentDistance(P p, P a, P b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A polyline of round-capped strokes.
bool OnStroke(P p, const std::vector<P>& points, float halfWidth) {
  for (size_t i = 0; i + 1 < points.size(); ++i)
    if (SegmentDistance(p, points[i], points[i + 1]) <= halfWidth) return true;
  return false;
}

float Cross(P a, P b, P c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }
bool InTriangle(P p, P a, P b, P c) {
  const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// An arrow head at `tip` pointing along (dx, dy), a unit direction.
bool InHead(P p, P tip, float dx, float dy, float size) {
  const P back{tip.x - dx * size, tip.y - dy * size};
  const P left{back.x - dy * size * 0.62f, back.y + dx * size * 0.62f};
  const P right{back.x + dy * size * 0.62f, back.y - dx * size * 0.62f};
  return InTriangle(p, tip, left, right);
}

bool InRoundedSquare(P p, float inset, float radius) {
  const float lo = inset + radius, hi = 1 - inset - radius;
  const float cx = std::clamp(p.x, lo, hi), cy = std::clamp(p.y, lo, hi);
  return std::hypot(p.x - cx, p.y - cy) <= radius;
}

struct Layer {
  Engine::Color color;
  bool (*inside)(P);
};

const Engine::Color kTile = *Engine::Color::FromHex("#32374D");
const Engine::Color kLine = *Engine::Color::FromHex("#D8E4FE");
const Engine::Color kAccent = *Engine::Color::FromHex("#FFB547");

bool Tile(P p) { return InRoundedSquare(p, 0.04f, 0.2f); }
// Unit square, y downward like the picture.
bool LineA(P p) { return OnStroke(p, {{0.22f, 0.30f}, {0.22f, 0.72f}, {0.50f, 0.72f}}, 0.045f) || InHead(p, {0.22f, 0.20f}, 0, -1, 0.11f); }
bool LineB(P p) { return OnStroke(p, {{0.40f, 0.52f}, {0.40f, 0.36f}, {0.66f, 0.36f}}, 0.045f) || InHead(p, {0.40f, 0.62f}, 0, 1, 0.11f); }
bool LineC(P p) { return OnStroke(p, {{0.56f, 0.58f}, {0.72f, 0.58f}, {0.72f, 0.78f}}, 0.045f) || InHead(p, {0.84f, 0.58f}, 1, 0, 0.11f); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUT.png [SIZE]\n", argc > 0 ? argv[0] : "unspool-icon");
    return 2;
  }
  int size = 256;
  if (argc == 3) {
    char* end = nullptr;
    long value = std::strtol(argv[2], &end, 10);
    if (!end || *end || value < 16 || value > 1024) {
      std::fprintf(stderr, "SIZE must be a whole number from 16 to 1024\n");
      return 2;
    }
    size = static_cast<int>(value);
  }
  const Layer layers[] = {{kTile, Tile}, {kLine, LineA}, {kLine, LineB}, {kAccent, LineC}};
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  constexpr int kSamples = 4;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const P p{(x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size};
          // The topmost layer covering the sample paints it.
          for (int i = static_cast<int>(std::size(layers)) - 1; i >= 0; --i) {
            if (layers[i].inside(p)) {
              r += layers[i].color.r, g += layers[i].color.g, b += layers[i].color.b, a += 1;
              break;
            }
          }
        }
      }
      uint8_t* px = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      const float n = kSamples * kSamples;
      // Straight (not premultiplied) alpha: the colour of the covered part.
      px[0] = static_cast<uint8_t>(std::lround(a > 0 ? 255 * r / a : 0));
      px[1] = static_cast<uint8_t>(std::lround(a > 0 ? 255 * g / a : 0));
      px[2] = static_cast<uint8_t>(std::lround(a > 0 ? 255 * b / a : 0));
      px[3] = static_cast<uint8_t>(std::lround(255 * a / n));
    }
  }
  std::string error;
  if (!Engine::SavePng(argv[1], Engine::PixelSize{size, size}, rgba, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
