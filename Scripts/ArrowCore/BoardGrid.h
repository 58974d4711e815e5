#pragma once
// The board model shared by the builder, the lines and level play: grid points, the occupancy
// grid, the four step directions and the mapping between grid points and world positions.
//
// Grid point (x, y) has x growing to the right and y upward; cell index i of a level file is the
// point (i mod width, i div width). One grid step is one world unit and grid point (x, y) sits at
// world (x - width * 0.5, y - height * 0.5), so a board is centred on the origin up to half a cell.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/core/Math.h"

namespace ArrowCore {

struct GridPoint {
  int32_t x = 0, y = 0;
  constexpr GridPoint() = default;
  constexpr GridPoint(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  constexpr GridPoint operator+(GridPoint o) const { return {x + o.x, y + o.y}; }
  constexpr GridPoint operator-(GridPoint o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const GridPoint&) const = default;
};

// Up, right, down, left: clockwise from up. The generator tries them in this order.
inline constexpr std::array<GridPoint, 4> Directions{GridPoint{0, 1}, GridPoint{1, 0}, GridPoint{0, -1}, GridPoint{-1, 0}};

// A [width, height] array of flags indexed [x, y]; reads outside it answer false and writes
// outside it are ignored, so a bad point can never reach memory beyond the grid.
class BoolGrid {
public:
  BoolGrid() = default;
  BoolGrid(int32_t width, int32_t height);

  int32_t Width() const { return _width; }
  int32_t Height() const { return _height; }
  bool Empty() const { return _cells.empty(); }
  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
  bool Get(int32_t x, int32_t y) const { return Contains(x, y) && _cells[Slot(x, y)] != 0; }
  bool Get(GridPoint p) const { return Get(p.x, p.y); }
  void Set(int32_t x, int32_t y, bool value = true) {
    if (Contains(x, y)) _cells[Slot(x, y)] = value ? 1 : 0;
  }
  void Set(GridPoint p, bool value = true) { Set(p.x, p.y, value); }
  int32_t CountSet() const;
  bool operator==(const BoolGrid&) const = default;

private:
  size_t Slot(int32_t x, int32_t y) const { return static_cast<size_t>(x) * static_cast<size_t>(_height) + static_cast<size_t>(y); }
  int32_t _width = 0;
  int32_t _height = 0;
  std::vector<uint8_t> _cells;
};

// Cell index of a level file to its grid point on a board `width` columns wide (width >= 1).
constexpr GridPoint IndexToPoint(int32_t index, int32_t width) { return {index % width, index / width}; }

// World position of a grid point (the halves in floating point).
inline Engine::Vector2 GridToWorld(GridPoint p, int32_t width, int32_t height) {
  return {static_cast<float>(p.x) - static_cast<float>(width) * 0.5f, static_cast<float>(p.y) - static_cast<float>(height) * 0.5f};
}

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0). Values far
// outside any board are clamped to +-1e6 so that the conversion to int is always defined.
int32_t RoundHalfEven(double value);

// The cell a world point falls in: (round(x + width * 0.5), round(y + height * 0.5)), halves to
// even. The result may lie outside the board.
GridPoint WorldToCell(Engine::Vector2 world, int32_t width, int32_t height);

// Why a list of cell indices is not a drawable path on a width x height board: an index outside
// [0, width * height), or two consecutive indices that are not neighbours in one of the four
// directions. Empty when neither happens. Says which entry, counting from 0.
std::string CheckArrowIndices(const std::vector<int32_t>& indices, int32_t width, int32_t height);

}  // namespace ArrowCore
