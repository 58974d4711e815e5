#pragma once
// Which lines stand in which cells, so that a moving head is tested only against the lines near
// its move instead of every segment of every line.
//
// The cells are the unit squares [n, n + 1) x [m, m + 1) of world space. A line in the map is
// listed in every cell that the box of one of its segments overlaps, for the points it stands in
// the way with (a still line its points, a line that collided the points it had when tapped); a
// line sliding out is in the map but in no cell. Lines keep the order in which they first came in,
// so that of two lines touched on the same frame the earlier one is reported, as a scan of the
// list of lines in that order would.
//
// Segments outside the covered area (|x| < 24, |y| < 40, beyond any board) are not lost: their
// line is then a candidate for every query.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Engine/core/Math.h"

namespace ArrowCore {

class LineController;

class BoardCells {
public:
  struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
  };
  // A segment that may come near a query: segment `segment` (points segment and segment + 1) of
  // the points `line` was placed with.
  struct Candidate {
    uint64_t order;
    const LineController* line;
    uint32_t segment;
  };

  static constexpr int32_t MinCellX = -24, MaxCellX = 24, MinCellY = -40, MaxCellY = 40;

  BoardCells();

  // Records the cells of `line`'s segments for `obstacle` (null or fewer than two points: the line
  // is in no cell). A line new to the map comes after every line in it; one already in it keeps
  // its place and its old cells are dropped. `everywhere`: the points change while the line
  // stays in the way, so it is a candidate for every query instead.
  void Place(const LineController* line, const std::vector<Engine::Vector2>* obstacle, bool everywhere = false);
  void Remove(const LineController* line);
  void Clear();
  size_t Size() const { return _slotOf.size(); }
  bool Contains(const LineController* line) const { return _slotOf.count(line) != 0; }

  // The segments whose boxes overlap a cell that `box` overlaps, ordered by their line's place,
  // then by segment; a segment may come more than once. False when the box is not finite: the
  // caller then has to look at every line.
  bool Near(const Box& box, std::vector<Candidate>& out) const;

private:
  struct Entry {
    uint32_t slot;
    uint32_t segment;
  };
  struct Slot {
    const LineController* line = nullptr;
    uint64_t order = 0;
    uint32_t segments = 0;           // segments placed
    bool everywhere = false;         // a segment lies outside the covered cells
    std::vector<uint32_t> cells;     // cells it is listed in
  };
  static constexpr int32_t Columns = MaxCellX - MinCellX, Rows = MaxCellY - MinCellY;
  static bool CellRange(float lo, float hi, int32_t minCell, int32_t maxCell, int32_t& from, int32_t& to);
  void Unlist(uint32_t slot);

  std::vector<std::vector<Entry>> _cells;  // [(cx - MinCellX) * Rows + (cy - MinCellY)]
  std::vector<Slot> _slots;
  std::vector<uint32_t> _freeSlots;
  std::vector<uint32_t> _everywhere;  // slots with a segment outside the cells
  std::unordered_map<const LineController*, uint32_t> _slotOf;
  uint64_t _nextOrder = 0;
};

}  // namespace ArrowCore
