/*
 * Holds the occupancy grid's construction and counting, the rounding that maps world positions to
 * cells, and the check of a level's index paths.
 */
#include "ArrowCore/BoardGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ArrowCore {

BoolGrid::BoolGrid(int32_t width, int32_t height)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _cells(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0) {}

// Counting the value 1 is enough because Set stores only 0 or 1.
int32_t BoolGrid::CountSet() const {
  return static_cast<int32_t>(std::count(_cells.begin(), _cells.end(), uint8_t{1}));
}

int32_t RoundHalfEven(double value) {
  // NaN fails the comparison and so gives -1000000.
  if (!std::isfinite(value)) return value > 0 ? 1000000 : -1000000;
  value = std::clamp(value, -1.0e6, 1.0e6);
  double floor = std::floor(value);
  double diff = value - floor;
  double rounded;
  // At an exact half the even neighbour wins: 2.5 has floor 2 and stays 2, while -1.5 has floor -2
  // and gives -2.
  if (diff < 0.5) rounded = floor;
  else if (diff > 0.5) rounded = floor + 1.0;
  else rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
  return static_cast<int32_t>(rounded);
}

GridPoint WorldToCell(Engine::Vector2 world, int32_t width, int32_t height) {
  float gx = world.x + static_cast<float>(width) * 0.5f;
  float gy = world.y + static_cast<float>(height) * 0.5f;
  return {RoundHalfEven(gx), RoundHalfEven(gy)};
}

std::string CheckArrowIndices(const std::vector<int32_t>& indices, int32_t width, int32_t height) {
  if (width < 1 || height < 1) return "the board is empty";
  // Widened to 64 bits because the product of two int32 sizes can overflow.
  const int64_t cells = static_cast<int64_t>(width) * height;
  for (size_t k = 0; k < indices.size(); ++k) {
    if (indices[k] < 0 || indices[k] >= cells)
      return "index " + std::to_string(indices[k]) + " (entry " + std::to_string(k) + ") is outside the board (0.." +
             std::to_string(cells - 1) + ")";
  }
  for (size_t k = 1; k < indices.size(); ++k) {
    GridPoint a = IndexToPoint(indices[k - 1], width);
    GridPoint b = IndexToPoint(indices[k], width);
    // Comparing points and not indices catches row ends: at width 5, indices 4 and 5 are (4, 0)
    // and (0, 1), a distance of 5. A repeated index has distance 0 and is refused too.
    if (std::abs(a.x - b.x) + std::abs(a.y - b.y) != 1)
      return "entries " + std::to_string(k - 1) + " and " + std::to_string(k) + " (indices " + std::to_string(indices[k - 1]) +
             " and " + std::to_string(indices[k]) + ") are not neighbouring points";
  }
  return {};
}

}  // namespace ArrowCore
