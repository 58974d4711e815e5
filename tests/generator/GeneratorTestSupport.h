#pragma once
// Small hand-drawn boards for the growth and generator tests.
//
// A board is drawn top row first, one string per row: '.' free, '#' occupied by an earlier line,
// 'X' blocked (and therefore also occupied, as InitializeGrid leaves it).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ArrowCore/BoardGrid.h"
#include "ArrowCore/LineGrowth.h"
#include "Engine/core/Log.h"

namespace Engine {
inline void PrintTo(const LogLine& line, std::ostream* os) { *os << LogLevelName(line.level) << ": " << line.text; }
}  // namespace Engine

namespace ArrowCore {
inline void PrintTo(const GridPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace ArrowCore

namespace GeneratorTest {

using ArrowCore::BoolGrid;
using ArrowCore::GridPoint;

struct Board {
  int32_t width = 0;
  int32_t height = 0;
  BoolGrid occupied;
  BoolGrid blocked;
  std::vector<std::vector<GridPoint>> created;  // lines handed to the sink, in order

  explicit Board(const std::vector<std::string>& rows) {
    height = static_cast<int32_t>(rows.size());
    width = height ? static_cast<int32_t>(rows[0].size()) : 0;
    occupied = BoolGrid(width, height);
    blocked = BoolGrid(width, height);
    for (int32_t r = 0; r < height; ++r) {
      int32_t y = height - 1 - r;
      for (int32_t x = 0; x < width; ++x) {
        char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
        if (c == '#') occupied.Set(x, y);
        if (c == 'X') {
          occupied.Set(x, y);
          blocked.Set(x, y);
        }
      }
    }
  }
  Board(int32_t w, int32_t h) : width(w), height(h), occupied(w, h), blocked(w, h) {}

  ArrowCore::LineGrowth Growth(int32_t maxLineLength = 20) {
    return ArrowCore::LineGrowth(occupied, &blocked, width, height, maxLineLength,
                                 [this](const std::vector<GridPoint>& cells) { created.push_back(cells); });
  }
};

// The head direction of a line given head first.
inline GridPoint HeadDirection(const std::vector<GridPoint>& cells) { return cells[0] - cells[1]; }

inline std::vector<std::string> Texts(const std::vector<Engine::LogLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.text);
  return out;
}

}  // namespace GeneratorTest
