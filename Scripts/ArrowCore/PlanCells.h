#pragma once
// The segments of a list of plan lines by cell, made once for all the exit-path queries of one
// plan (or one hint ranking) instead of every query going over every line.
//
// A segment is listed in each unit cell [n, n + 1) x [m, m + 1) that its box, grown by the reach
// of a contact (0.5 and a margin for rounding), overlaps. A sample of an exit path that comes
// within 0.5 of a segment lies in that grown box, so it lies in a cell that lists the segment:
// walking the cells the path passes through finds every line it can touch, and each of those is
// then tested with exactly the samples and distances of the rule itself.
#include <cstdint>
#include <vector>

#include "Engine/core/Math.h"

namespace ArrowCore {

struct PlanLine;

class PlanCells {
public:
  // Listed boxes are grown by this much: the contact distance and a margin for rounding.
  static constexpr float Reach = 0.51f;
  // Boards beyond this many cells a side (points far outside any play area) are not mapped.
  static constexpr int32_t MaxCellsPerSide = 4096;

  explicit PlanCells(const std::vector<PlanLine>& lines);

  // False when the lines lie too far apart (or a point is not a number) to be mapped; the
  // caller then compares every line with the path.
  bool Usable() const { return _usable; }
  // Every other active line of `lines` (the list the map was made from) that some sample of the
  // exit path of `arrow` comes closer than 0.5 to, ascending. `step` as for
  // BlockingGraph::SimulateArrowPath; the samples are the same, only those beyond every line are
  // not made.
  std::vector<size_t> Blockers(size_t arrow, const std::vector<PlanLine>& lines, float step) const;

private:
  struct Box {
    float minX, minY, maxX, maxY;
  };
  struct Entry {
    uint32_t line;
    uint32_t segment;  // index of the segment's first point
    uint32_t id;       // running number of the segment, for marking it seen
  };
  int32_t CellOf(float v, int32_t origin) const;
  void Samples(const std::vector<Engine::Vector2>& points, float step) const;

  bool _usable = false;
  int32_t _originX = 0, _originY = 0, _columns = 0, _rows = 0;
  Box _all{};                        // every grown segment box lies in it
  std::vector<uint32_t> _start;      // entries of cell c: _entries[_start[c] .. _start[c + 1])
  std::vector<Entry> _entries;
  std::vector<Box> _grown;           // by segment id
  // Scratch of one query.
  mutable std::vector<Engine::Vector2> _path;
  mutable std::vector<uint32_t> _seenAt;  // by segment id: the query that looked at it last
  mutable std::vector<uint32_t> _foundAt;  // by line: the query that found it a blocker
  mutable uint32_t _query = 0;

};

}  // namespace ArrowCore
