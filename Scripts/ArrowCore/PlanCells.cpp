#include "ArrowCore/PlanCells.h"

#include <algorithm>
#include <cmath>

#include "ArrowCore/BlockingGraph.h"
#include "ArrowCore/LineGeometry.h"

namespace ArrowCore {

using Engine::Vector2;

namespace {
constexpr float ContactDistance = 0.5f;
}  // namespace

PlanCells::PlanCells(const std::vector<PlanLine>& lines) {
  bool any = false;
  for (uint32_t i = 0; i < lines.size(); ++i) {
    const auto& points = lines[i].points;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
      const Vector2 a = points[k], b = points[k + 1];
      Box box{std::min(a.x, b.x) - Reach, std::min(a.y, b.y) - Reach, std::max(a.x, b.x) + Reach, std::max(a.y, b.y) + Reach};
      if (!std::isfinite(box.minX) || !std::isfinite(box.minY) || !std::isfinite(box.maxX) || !std::isfinite(box.maxY)) return;
      if (!any) _all = box;
      any = true;
      _all = {std::min(_all.minX, box.minX), std::min(_all.minY, box.minY), std::max(_all.maxX, box.maxX), std::max(_all.maxY, box.maxY)};
      _grown.push_back(box);
    }
  }
  _usable = true;
  if (!any) return;
  if (_all.maxX - _all.minX > MaxCellsPerSide - 2 || _all.maxY - _all.minY > MaxCellsPerSide - 2) {
    _usable = false;
    return;
  }
  _originX = static_cast<int32_t>(std::floor(_all.minX));
  _originY = static_cast<int32_t>(std::floor(_all.minY));
  _columns = static_cast<int32_t>(std::floor(_all.maxX)) - _originX + 1;
  _rows = static_cast<int32_t>(std::floor(_all.maxY)) - _originY + 1;
  const size_t cells = static_cast<size_t>(_columns) * static_cast<size_t>(_rows);

  // Two passes: count the entries of each cell, then fill them in place.
  _start.assign(cells + 1, 0);
  auto forCells = [&](const Box& box, auto&& visit) {
    const int32_t x0 = CellOf(box.minX, _originX), x1 = CellOf(box.maxX, _originX);
    const int32_t y0 = CellOf(box.minY, _originY), y1 = CellOf(box.maxY, _originY);
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y) visit(static_cast<size_t>(x) * static_cast<size_t>(_rows) + static_cast<size_t>(y));
  };
  for (const Box& box : _grown) forCells(box, [&](size_t c) { ++_start[c + 1]; });
  for (size_t c = 0; c < cells; ++c) _start[c + 1] += _start[c];
  _entries.resize(_start[cells]);
  std::vector<uint32_t> fill(_start.begin(), _start.end() - 1);
  uint32_t id = 0;
  for (uint32_t i = 0; i < lines.size(); ++i) {
    const auto& points = lines[i].points;
    for (uint32_t k = 0; k + 1 < points.size(); ++k, ++id)
      forCells(_grown[id], [&](size_t c) { _entries[fill[c]++] = {i, k, id}; });
  }
  _seenAt.assign(_grown.size(), 0);
  _foundAt.assign(lines.size(), 0);
}

int32_t PlanCells::CellOf(float v, int32_t origin) const { return static_cast<int32_t>(std::floor(v)) - origin; }

void PlanCells::Samples(const std::vector<Vector2>& points, float step) const {
  // Once a sample has passed every listed box in the direction of travel, the ones after it can
  // touch nothing, and are left out.
  // The direction's signs, as the sampler normalises it (no direction for a head on its neighbour).
  Vector2 d = points.size() > 1 ? points[0] - points[1] : Vector2{0, 0};
  if (d.Length() <= 0.00001f) d = {0, 0};
  BlockingGraph::SampleArrowPath(points, step, _path, [&](Vector2 p) {
    return (d.x > 0 && p.x > _all.maxX) || (d.x < 0 && p.x < _all.minX) || (d.y > 0 && p.y > _all.maxY) ||
           (d.y < 0 && p.y < _all.minY);
  });
}

std::vector<size_t> PlanCells::Blockers(size_t arrow, const std::vector<PlanLine>& lines, float step) const {
  std::vector<size_t> blockers;
  if (arrow >= lines.size() || _entries.empty()) return blockers;
  Samples(lines[arrow].points, step);
  if (_path.empty()) return blockers;
  if (++_query == 0) {  // the marks wrapped around: start them afresh
    std::fill(_seenAt.begin(), _seenAt.end(), 0);
    std::fill(_foundAt.begin(), _foundAt.end(), 0);
    _query = 1;
  }
  // The samples run monotonically along both axes (a fixed step is added each time), so the
  // first and the last span them all, and the axis that changes most orders them for the
  // search of those within a box.
  const Vector2 front = _path.front(), back = _path.back();
  const Box path{std::min(front.x, back.x), std::min(front.y, back.y), std::max(front.x, back.x), std::max(front.y, back.y)};
  const Vector2 dir = _path.size() > 1 ? _path.back() - _path.front() : Vector2{0, 0};
  const bool alongX = std::fabs(dir.x) >= std::fabs(dir.y);
  const float sign = alongX ? dir.x : dir.y;
  auto coord = [&](const Vector2& v) { return alongX ? v.x : v.y; };

  // The cells the path's box covers, within the map.
  const float lox = std::max(path.minX, static_cast<float>(_originX)), hix = std::min(path.maxX, static_cast<float>(_originX + _columns) - 0.5f);
  const float loy = std::max(path.minY, static_cast<float>(_originY)), hiy = std::min(path.maxY, static_cast<float>(_originY + _rows) - 0.5f);
  if (!(lox <= hix) || !(loy <= hiy)) return blockers;
  const int32_t x0 = CellOf(lox, _originX), x1 = CellOf(hix, _originX), y0 = CellOf(loy, _originY), y1 = CellOf(hiy, _originY);
  for (int32_t x = x0; x <= x1; ++x)
    for (int32_t y = y0; y <= y1; ++y) {
      const size_t c = static_cast<size_t>(x) * static_cast<size_t>(_rows) + static_cast<size_t>(y);
      for (uint32_t e = _start[c]; e < _start[c + 1]; ++e) {
        const Entry& entry = _entries[e];
        if (entry.line == arrow || _foundAt[entry.line] == _query || _seenAt[entry.id] == _query) continue;
        _seenAt[entry.id] = _query;
        const PlanLine& other = lines[entry.line];
        if (!other.active) continue;
        const Box& g = _grown[entry.id];
        if (g.minX > path.maxX || path.minX > g.maxX || g.minY > path.maxY || path.minY > g.maxY) continue;
        // Only samples inside the grown box can come within 0.5 of the segment.
        const float lo = alongX ? g.minX : g.minY, hi = alongX ? g.maxX : g.maxY;
        auto first = _path.begin(), last = _path.end();
        if (sign > 0) {
          first = std::partition_point(_path.begin(), _path.end(), [&](const Vector2& s) { return coord(s) < lo; });
          last = std::partition_point(first, _path.end(), [&](const Vector2& s) { return coord(s) <= hi; });
        } else if (sign < 0) {
          first = std::partition_point(_path.begin(), _path.end(), [&](const Vector2& s) { return coord(s) > hi; });
          last = std::partition_point(first, _path.end(), [&](const Vector2& s) { return coord(s) >= lo; });
        }
        const Vector2 a = other.points[entry.segment], b = other.points[entry.segment + 1];
        for (auto s = first; s != last; ++s)
          if (BlockingGraph::PointToSegmentDistance(*s, a, b) < ContactDistance) {
            _foundAt[entry.line] = _query;
            blockers.push_back(entry.line);
            break;
          }
      }
    }
  std::sort(blockers.begin(), blockers.end());
  return blockers;
}

}  // namespace ArrowCore
