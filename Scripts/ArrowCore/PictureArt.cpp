#include "ArrowCore/PictureArt.h"

#include <algorithm>
#include <cmath>

namespace ArrowCore::PictureArt {
namespace {

using Engine::Color;
constexpr float kPi = 3.14159265f;

uint32_t Mix(uint32_t x) {
  x += 0x9e3779b9u;
  x = (x ^ (x >> 16)) * 0x85ebca6bu;
  x = (x ^ (x >> 13)) * 0xc2b2ae35u;
  return x ^ (x >> 16);
}
// A fixed value in [0, 1) for a level and a slot.
float Param(int level, uint32_t slot) { return static_cast<float>(Mix(static_cast<uint32_t>(level) * 7919u + slot) >> 8) / 16777216.0f; }

Color Hsv(float h, float s, float v) {
  h = h - std::floor(h);
  float c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h * 6) % 6) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Color Sunset(int level, float u, float v) {
  float hue = 0.02f + 0.06f * Param(level, 1);
  Color sky = Mix(Hsv(hue, 0.75f, 1.0f), Hsv(0.76f, 0.55f, 0.45f), Smooth(0.25f, 1.0f, v));
  float sunX = 0.35f + 0.3f * Param(level, 2), sunY = 0.5f + 0.12f * Param(level, 3);
  float d = std::hypot(u - sunX, (v - sunY) * 1.1f);
  Color c = Mix(sky, Hsv(0.13f, 0.6f, 1.0f), (1 - Smooth(0.16f, 0.3f, d)) * 0.6f);
  if (d < 0.16f) c = Hsv(0.14f, 0.45f, 1.0f);
  float phase = 6.28f * Param(level, 4);
  float far = 0.34f + 0.07f * std::sin(u * 7 + phase) + 0.03f * std::sin(u * 17 + phase * 2);
  float nearHill = 0.2f + 0.09f * std::sin(u * 5 - phase);
  if (v < far) c = Hsv(0.8f, 0.45f, 0.42f);
  if (v < nearHill) c = Hsv(0.78f, 0.5f, 0.22f);
  return c;
}

Color Sea(int level, float u, float v) {
  float horizon = 0.42f + 0.08f * Param(level, 1);
  Color c = Mix(Hsv(0.55f, 0.25f, 1.0f), Hsv(0.6f, 0.7f, 0.85f), Smooth(horizon, 1.0f, v));
  if (std::hypot(u - 0.8f, v - 0.82f) < 0.09f) c = Hsv(0.14f, 0.35f, 1.0f);
  float cloud = std::hypot((u - 0.28f) * 0.7f, v - 0.78f);
  if (cloud < 0.1f || std::hypot((u - 0.4f) * 0.8f, v - 0.8f) < 0.08f) c = Color(0.97f, 0.98f, 1, 1);
  if (v < horizon) {
    float wave = std::sin(u * 18 + v * 40 + 6.28f * Param(level, 2));
    c = Mix(Hsv(0.57f, 0.8f, 0.75f), Hsv(0.6f, 0.85f, 0.4f), 1 - v / horizon);
    if (wave > 0.6f) c = Mix(c, Color(0.85f, 0.95f, 1, 1), 0.45f);
  }
  // A sailboat on the water.
  float bx = 0.3f + 0.4f * Param(level, 3), by = horizon - 0.05f;
  if (v > by - 0.06f && v < by && std::fabs(u - bx) < 0.12f - (by - v) * 0.9f) c = Hsv(0.07f, 0.6f, 0.45f);
  if (v >= by && v < by + 0.3f && u >= bx - 0.01f && u < bx + 0.01f) c = Hsv(0.07f, 0.5f, 0.35f);
  if (v >= by + 0.02f && v < by + 0.28f && u > bx + 0.015f && (u - bx) < (by + 0.28f - v) * 0.55f) c = Color(1, 0.98f, 0.93f, 1);
  return c;
}

Color Flower(int level, float u, float v) {
  float hue = Param(level, 1) * 0.2f + 0.88f;
  Color c = Mix(Hsv(0.3f, 0.3f, 0.95f), Hsv(0.45f, 0.45f, 0.7f), v);
  float cx = 0.5f, cy = 0.6f;
  if (std::fabs(u - cx - 0.03f * std::sin(v * 9)) < 0.025f && v < cy) c = Hsv(0.33f, 0.7f, 0.55f);
  float leaf = std::hypot((u - cx - 0.12f) * 1.6f, (v - 0.3f) * 2.8f);
  if (leaf < 0.16f) c = Hsv(0.32f, 0.65f, 0.65f);
  float dx = u - cx, dy = v - cy;
  float r = std::hypot(dx, dy), a = std::atan2(dy, dx);
  int petals = 5 + static_cast<int>(Param(level, 2) * 3);
  float edge = 0.3f * (0.55f + 0.45f * std::fabs(std::cos(a * petals * 0.5f)));
  if (r < edge) c = Mix(Hsv(hue, 0.75f, 1.0f), Hsv(hue, 0.45f, 1.0f), r / edge);
  if (r < 0.09f) c = Hsv(0.12f, 0.85f, 0.95f);
  return c;
}

Color Mountains(int level, float u, float v) {
  Color c = Mix(Hsv(0.55f, 0.15f, 1.0f), Hsv(0.6f, 0.6f, 0.85f), v);
  float phase = Param(level, 1);
  auto peak = [&](float x0, float height, float width) { return height - std::fabs(u - x0) / width * height; };
  float ridge = std::max({peak(0.25f + 0.1f * phase, 0.78f, 0.35f), peak(0.65f - 0.1f * phase, 0.9f, 0.4f), peak(0.95f, 0.6f, 0.3f)});
  if (v < ridge) {
    c = Mix(Hsv(0.62f, 0.3f, 0.55f), Hsv(0.62f, 0.25f, 0.75f), v / std::max(ridge, 0.01f));
    if (v > ridge - 0.12f && ridge > 0.55f) c = Color(0.96f, 0.97f, 1, 1);
  }
  float meadow = 0.22f + 0.05f * std::sin(u * 6 + phase * 6);
  if (v < meadow) c = Mix(Hsv(0.27f, 0.7f, 0.7f), Hsv(0.3f, 0.75f, 0.45f), 1 - v / meadow);
  return c;
}

Color Rainbow(int level, float u, float v) {
  Color c = Mix(Hsv(0.55f, 0.2f, 1.0f), Hsv(0.58f, 0.55f, 0.95f), v);
  float cx = 0.5f, cy = 0.05f + 0.1f * Param(level, 1);
  float r = std::hypot((u - cx) * 1.1f, v - cy);
  if (r > 0.45f && r < 0.8f && v > cy) c = Hsv((r - 0.45f) / 0.35f * 0.8f, 0.65f, 1.0f);
  for (int k = 0; k < 3; ++k) {
    float x = 0.2f + 0.3f * k + 0.1f * Param(level, 3 + k), y = 0.8f - 0.1f * (k % 2);
    if (std::hypot((u - x) * 0.8f, v - y) < 0.08f) c = Color(1, 1, 1, 1);
  }
  if (v < 0.12f + 0.03f * std::sin(u * 10)) c = Hsv(0.3f, 0.6f, 0.7f);
  return c;
}

Color NightTown(int level, float u, float v) {
  Color c = Mix(Hsv(0.63f, 0.7f, 0.45f), Hsv(0.68f, 0.8f, 0.15f), v);
  uint32_t star = Mix(static_cast<uint32_t>(u * 37) * 131u + static_cast<uint32_t>(v * 53) + static_cast<uint32_t>(level) * 977u);
  if (star % 23 == 0 && v > 0.45f) c = Color(1, 1, 0.85f, 1);
  float mx = 0.25f + 0.5f * Param(level, 1), my = 0.78f;
  if (std::hypot(u - mx, v - my) < 0.12f && std::hypot(u - mx - 0.05f, v - my - 0.03f) >= 0.1f) c = Hsv(0.14f, 0.35f, 1.0f);
  int band = static_cast<int>(u * 9);
  float top = 0.2f + 0.25f * Param(level, 10 + static_cast<uint32_t>(band));
  if (v < top) {
    c = Hsv(0.68f, 0.5f, 0.12f);
    float wx = std::fmod(u * 9, 1.0f), wy = std::fmod(v * 16, 1.0f);
    if (wx > 0.3f && wx < 0.7f && wy > 0.3f && wy < 0.7f && Mix(static_cast<uint32_t>(u * 27) * 7u + static_cast<uint32_t>(v * 16)) % 3 == 0)
      c = Hsv(0.13f, 0.7f, 0.95f);
  }
  return c;
}

}  // namespace

int SceneOf(int level) {
  int l = level < 1 ? 1 : level;
  return (l - 1) % SceneCount;
}

Color ColorAt(int level, float u, float v) {
  u = std::clamp(u, 0.0f, 1.0f);
  v = std::clamp(v, 0.0f, 1.0f);
  switch (SceneOf(level)) {
    case 0: return Sunset(level, u, v);
    case 1: return Sea(level, u, v);
    case 2: return Flower(level, u, v);
    case 3: return Mountains(level, u, v);
    case 4: return Rainbow(level, u, v);
    default: return NightTown(level, u, v);
  }
}

Color CellColor(int level, int x, int y, int width, int height) {
  float u = width > 0 ? (static_cast<float>(x) + 0.5f) / static_cast<float>(width) : 0.5f;
  float v = height > 0 ? (static_cast<float>(y) + 0.5f) / static_cast<float>(height) : 0.5f;
  return ColorAt(level, u, v);
}

}  // namespace ArrowCore::PictureArt
