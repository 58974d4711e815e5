/*
 * Builds white textures whose alpha draws a disc or a rounded square with soft edges. Sizes are
 * rounded up to steps before the look-up, so similar requests share one stored texture, and pixels
 * are computed only on the first request for a size.
 */
#include "Engine/ui/ShapeTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

uint8_t Coverage(float insideDistance) {
  // insideDistance: how far the pixel centre is inside the edge, in pixels.
  float a = std::clamp(insideDistance + 0.5f, 0.0f, 1.0f);
  // A centre right on the edge gives 0.5, stored as 128; half a pixel further in gives 255, half a
  // pixel out gives 0.
  return static_cast<uint8_t>(std::lround(a * 255));
}

std::shared_ptr<Texture> WhiteWithAlpha(int size, const std::vector<uint8_t>& alpha) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 255);
  for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
  return Texture::FromPixels(size, size, std::move(rgba), TextureFilter::Bilinear);
}

}  // namespace

int ShapeTextures::QuantizeRadius(float radius) {
  int r = std::max(1, static_cast<int>(std::ceil(radius)));
  // Radii above 16 go up to a multiple of 4: 17 becomes 20.
  if (r > 16) r = (r + 3) / 4 * 4;
  return std::min(r, 512);
}

int ShapeTextures::QuantizeDiameter(float diameter) {
  int d = std::max(2, static_cast<int>(std::ceil(diameter)));
  // The steps grow with the size: 33 becomes 36 and 130 becomes 144. All are even, so a disc's
  // radius is a whole number.
  int step = d <= 32 ? 2 : d <= 128 ? 4 : 16;
  return std::min((d + step - 1) / step * step, 2048);
}

std::shared_ptr<Texture> ShapeTextures::Disc(float diameter) {
  int d = QuantizeDiameter(diameter);
  // A reference to the stored entry, so assigning it below is what keeps the texture.
  auto& slot = _discs[d];
  if (slot) return slot;
  std::vector<uint8_t> alpha(static_cast<size_t>(d) * d);
  float r = d / 2.0f;
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x) {
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      alpha[static_cast<size_t>(y) * d + x] = Coverage(r - std::sqrt(dx * dx + dy * dy));
    }
  slot = WhiteWithAlpha(d, alpha);
  return slot;
}

std::shared_ptr<Texture> ShapeTextures::RoundedSquare(float radius) {
  int r = QuantizeRadius(radius);
  auto& slot = _rounded[r];
  if (slot) return slot;
  int b = SliceBorder(r);
  int size = 2 * b;
  std::vector<uint8_t> alpha(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance to the nearest corner circle centre, when the pixel is in a corner region.
      float px = x + 0.5f, py = y + 0.5f;
      // clamp needs r <= size - r, so the border b must be at least r.
      float cx = std::clamp(px, static_cast<float>(r), static_cast<float>(size - r));
      float cy = std::clamp(py, static_cast<float>(r), static_cast<float>(size - r));
      float dx = px - cx, dy = py - cy;
      // Beside a straight edge one of dx and dy is zero, and the circle formula gives the plain
      // edge distance: r 8 and px 2.5 give 8 - 5.5 = 2.5.
      float inside = (dx == 0 && dy == 0) ? std::min({px, py, size - px, size - py}) : r - std::sqrt(dx * dx + dy * dy);
      alpha[static_cast<size_t>(y) * size + x] = Coverage(inside);
    }
  slot = WhiteWithAlpha(size, alpha);
  return slot;
}

}  // namespace Engine
