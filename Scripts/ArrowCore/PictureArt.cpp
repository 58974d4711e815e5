/*
 * Computes the colour of a picture point from its arguments alone and holds no state, so equal
 * arguments give equal colours. CellColor turns a cell into (u, v), ColorAt limits the input and
 * picks a scene function, and the scene paints back to front: a later test that matches replaces
 * or tints c, so statement order decides what covers what. Scenes vary through Param, where each
 * slot is one fixed draw per level; changing a slot or the hash changes existing pictures.
 */
#include "ArrowCore/PictureArt.h"

#include <algorithm>
#include <cmath>

namespace ArrowCore::PictureArt {
namespace {

using Engine::Color;

uint32_t Mix(uint32_t x) {
  x += 0x9e3779b9u;
  x = (x ^ (x >> 16)) * 0x85ebca6bu;
  x = (x ^ (x >> 13)) * 0xc2b2ae35u;
  return x ^ (x >> 16);
}
// A fixed value in [0, 1) for a level and a slot.
float Param(int level, uint32_t slot) { return static_cast<float>(Mix(static_cast<uint32_t>(level) * 7919u + slot) >> 8) / 16777216.0f; }

// Hue wraps at 1, so 1.05 means 0.05; Flower relies on this, as its hue runs from 0.88 to about
// 1.08.
Color Hsv(float h, float s, float v) {
  h = h - std::floor(h);
  float c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  // The remainder sends a hue that rounds up to exactly 1 back to sector 0. With h = 0.5 and s = v
  // = 1, c and x are 1, m is 0 and sector 3 gives cyan.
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
// The two edges must differ, since their difference is the divisor.
float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Color Sunset(int level, float u, float v, float a) {
  float hue = 0.02f + 0.06f * Param(level, 1);
  Color sky = Mix(Hsv(hue, 0.75f, 1.0f), Hsv(0.76f, 0.55f, 0.45f), Smooth(0.25f, 1.0f, v));
  float sunX = 0.35f + 0.3f * Param(level, 2), sunY = 0.5f + 0.12f * Param(level, 3);
  float d = std::hypot((u - sunX) * a, v - sunY);
  Color c = Mix(sky, Hsv(0.13f, 0.6f, 1.0f), (1 - Smooth(0.16f, 0.3f, d)) * 0.6f);
  if (d < 0.16f) c = Hsv(0.14f, 0.45f, 1.0f);
  float phase = 6.28f * Param(level, 4);
  float far = 0.34f + 0.07f * std::sin(u * 7 + phase) + 0.03f * std::sin(u * 17 + phase * 2);
  float nearHill = 0.2f + 0.09f * std::sin(u * 5 - phase);
  if (v < far) c = Hsv(0.8f, 0.45f, 0.42f);
  if (v < nearHill) c = Hsv(0.78f, 0.5f, 0.22f);
  return c;
}

Color Sea(int level, float u, float v, float a) {
  float horizon = 0.42f + 0.08f * Param(level, 1);
  Color c = Mix(Hsv(0.55f, 0.25f, 1.0f), Hsv(0.6f, 0.7f, 0.85f), Smooth(horizon, 1.0f, v));
  if (std::hypot((u - 0.8f) * a, v - 0.84f) < 0.07f) c = Hsv(0.14f, 0.35f, 1.0f);
  float cloud = std::hypot((u - 0.28f) * a * 0.7f, v - 0.76f);
  if (cloud < 0.07f || std::hypot((u - 0.4f) * a * 0.8f, v - 0.78f) < 0.06f) c = Color(0.97f, 0.98f, 1, 1);
  if (v < horizon) {
    float wave = std::sin(u * 18 + v * 40 + 6.28f * Param(level, 2));
    // Here v is below horizon, which is at least 0.42, so the ratio stays under 1: light at the
    // horizon, dark at the bottom.
    c = Mix(Hsv(0.57f, 0.8f, 0.75f), Hsv(0.6f, 0.85f, 0.4f), 1 - v / horizon);
    if (wave > 0.6f) c = Mix(c, Color(0.85f, 0.95f, 1, 1), 0.45f);
  }
  // A sailboat on the water.
  float bx = 0.3f + 0.4f * Param(level, 3), by = horizon - 0.05f;
  // The hull's half-width shrinks from 0.12 at the top to 0.066 at its underside.
  if (v > by - 0.06f && v < by && std::fabs(u - bx) < 0.12f - (by - v) * 0.9f) c = Hsv(0.07f, 0.6f, 0.45f);
  if (v >= by && v < by + 0.3f && u >= bx - 0.01f && u < bx + 0.01f) c = Hsv(0.07f, 0.5f, 0.35f);
  if (v >= by + 0.02f && v < by + 0.28f && u > bx + 0.015f && (u - bx) < (by + 0.28f - v) * 0.55f) c = Color(1, 0.98f, 0.93f, 1);
  return c;
}

Color Flower(int level, float u, float v, float a) {
  float hue = Param(level, 1) * 0.2f + 0.88f;
  Color c = Mix(Hsv(0.3f, 0.3f, 0.95f), Hsv(0.45f, 0.45f, 0.7f), v);
  float cx = 0.5f, cy = 0.6f;
  if (std::fabs(u - cx - 0.03f * std::sin(v * 9)) < 0.025f && v < cy) c = Hsv(0.33f, 0.7f, 0.55f);
  float leaf = std::hypot((u - cx - 0.12f) * a * 1.6f, (v - 0.3f) * 2.8f);
  if (leaf < 0.16f) c = Hsv(0.32f, 0.65f, 0.65f);
  float dx = u - cx, dy = v - cy;
  float r = std::hypot(dx * a, dy), angle = std::atan2(dy, dx * a);
  int petals = 5 + static_cast<int>(Param(level, 2) * 3);
  // Under fabs the cosine repeats once per petal and meets itself where atan2 jumps, even for odd
  // counts. The edge runs from 0.165 to 0.3, so it can divide r below, and the 0.09 centre stays
  // inside the petals.
  float edge = 0.3f * (0.55f + 0.45f * std::fabs(std::cos(angle * petals * 0.5f)));
  if (r < edge) c = Mix(Hsv(hue, 0.75f, 1.0f), Hsv(hue, 0.45f, 1.0f), r / edge);
  if (r < 0.09f) c = Hsv(0.12f, 0.85f, 0.95f);
  return c;
}

Color Mountains(int level, float u, float v, float a) {
  Color c = Mix(Hsv(0.55f, 0.15f, 1.0f), Hsv(0.6f, 0.6f, 0.85f), v);
  float phase = Param(level, 1);
  // Falls in a straight line from height at x0 to 0 at width away, then goes negative, which the
  // max below or the test against v discards.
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

Color Rainbow(int level, float u, float v, float a) {
  Color c = Mix(Hsv(0.55f, 0.2f, 1.0f), Hsv(0.58f, 0.55f, 0.95f), v);
  float cx = 0.5f, cy = 0.05f + 0.1f * Param(level, 1);
  float r = std::hypot((u - cx) * 1.1f, v - cy);
  // Hue runs from 0 at radius 0.8 to 0.78 at 0.45; stopping short of 1 keeps the inside violet
  // instead of returning to red.
  if (r > 0.45f && r < 0.8f && v > cy) c = Hsv((0.8f - r) / 0.35f * 0.78f, 0.65f, 1.0f);  // red outside
  for (int k = 0; k < 3; ++k) {
    float x = 0.2f + 0.3f * k + 0.1f * Param(level, 3 + k), y = 0.8f - 0.1f * (k % 2);
    if (std::hypot((u - x) * a * 0.8f, v - y) < 0.06f) c = Color(1, 1, 1, 1);
  }
  if (v < 0.12f + 0.03f * std::sin(u * 10)) c = Hsv(0.3f, 0.6f, 0.7f);
  return c;
}

Color NightTown(int level, float u, float v, float a) {
  Color c = Mix(Hsv(0.62f, 0.55f, 0.62f), Hsv(0.69f, 0.8f, 0.22f), Smooth(0.15f, 1.0f, v));
  // Cutting u and v to whole steps before hashing makes a star fill its whole grid cell. The casts
  // need values that are not negative, which the clamp in ColorAt provides.
  uint32_t star = Mix(static_cast<uint32_t>(u * 29) * 131u + static_cast<uint32_t>(v * 41) * 7u + static_cast<uint32_t>(level) * 977u);
  if (star % 17 == 0 && v > 0.55f) c = Color(1, 1, 0.88f, 1);
  float mx = 0.3f + 0.4f * Param(level, 1), my = 0.8f;
  float moon = std::hypot((u - mx) * a, v - my);
  if (moon < 0.1f) c = std::hypot((u - mx - 0.03f) * a, v - my + 0.025f) < 0.025f ? Hsv(0.13f, 0.3f, 0.85f) : Hsv(0.14f, 0.25f, 1.0f);
  else if (moon < 0.14f) c = Mix(c, Hsv(0.14f, 0.2f, 1.0f), 0.25f);
  // A row of houses and towers with lit windows.
  int band = static_cast<int>(u * 7);
  // Slots from 10 up keep the roof heights independent of the moon's slot 1.
  float top = 0.18f + 0.22f * Param(level, 10 + static_cast<uint32_t>(band));
  if (v < top) {
    c = Hsv(0.7f, 0.45f, 0.16f + 0.05f * static_cast<float>(band % 2));
    float wx = std::fmod(u * 14, 1.0f), wy = std::fmod(v * 18, 1.0f);
    // The hash uses the same 14 by 18 grid as wx and wy, so a window is lit or dark as a whole,
    // with two columns to a house.
    bool lit = Mix(static_cast<uint32_t>(u * 14) * 31u + static_cast<uint32_t>(v * 18) * 3u + static_cast<uint32_t>(level)) % 2 == 0;
    if (wx > 0.2f && wx < 0.8f && wy > 0.2f && wy < 0.8f && lit && v < top - 0.03f) c = Hsv(0.12f, 0.65f, 0.98f);
  }
  return c;
}

}  // namespace

int SceneOf(int level) {
  // Only the scene choice treats levels below 1 as level 1; Param still receives the level as
  // given.
  int l = level < 1 ? 1 : level;
  return (l - 1) % SceneCount;
}

Color ColorAt(int level, float u, float v, float aspect) {
  u = std::clamp(u, 0.0f, 1.0f);
  v = std::clamp(v, 0.0f, 1.0f);
  // A ratio outside these limits, NaN included, counts as square.
  float a = aspect > 0.05f && aspect < 20 ? aspect : 1.0f;
  switch (SceneOf(level)) {
    case 0: return Sunset(level, u, v, a);
    case 1: return Sea(level, u, v, a);
    case 2: return Flower(level, u, v, a);
    case 3: return Mountains(level, u, v, a);
    case 4: return Rainbow(level, u, v, a);
    default: return NightTown(level, u, v, a);
  }
}

Color CellColor(int level, int x, int y, int width, int height) {
  // On a board 10 wide, x = 0 gives 0.05 and x = 9 gives 0.95; an empty side falls back to the
  // middle.
  float u = width > 0 ? (static_cast<float>(x) + 0.5f) / static_cast<float>(width) : 0.5f;
  float v = height > 0 ? (static_cast<float>(y) + 0.5f) / static_cast<float>(height) : 0.5f;
  return ColorAt(level, u, v, width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f);
}

}  // namespace ArrowCore::PictureArt
