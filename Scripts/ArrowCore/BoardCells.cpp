/*
 * Keeps a grid of unit cells, each listing the line segments whose boxes overlap it, and answers
 * box queries from those lists. A line owns a slot, and cells refer to lines by slot number, so
 * slots are recycled but not moved. Place fills the lists and Unlist takes a line out again by the
 * cells its slot remembers. Lines that do not fit the grid go to a separate list that Near adds to
 * its answer.
 */
#include "ArrowCore/BoardCells.h"

#include <algorithm>
#include <cmath>

namespace ArrowCore {

using Engine::Vector2;

BoardCells::BoardCells() : _cells(static_cast<size_t>(Columns) * static_cast<size_t>(Rows)) {}

// The negated comparisons also turn down a NaN bound. The upper limit is exclusive: for x, hi =
// 23.9 gives cell 23, while 24.0 is refused. On false, from and to are left unwritten.
bool BoardCells::CellRange(float lo, float hi, int32_t minCell, int32_t maxCell, int32_t& from, int32_t& to) {
  // Within the covered cells when floor(lo) >= minCell and floor(hi) < maxCell.
  if (!(lo >= static_cast<float>(minCell)) || !(hi < static_cast<float>(maxCell))) return false;
  from = static_cast<int32_t>(std::floor(lo));
  to = static_cast<int32_t>(std::floor(hi));
  return true;
}

// Drops the slot's listings but keeps its line and order, so Place can list it anew in the same
// rank.
void BoardCells::Unlist(uint32_t slot) {
  Slot& s = _slots[slot];
  for (uint32_t cell : s.cells) {
    std::vector<Entry>& entries = _cells[cell];
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.slot == slot; }), entries.end());
  }
  s.cells.clear();
  // The flag and the list must agree: erasing a slot that find did not meet would be undefined.
  if (s.everywhere) _everywhere.erase(std::find(_everywhere.begin(), _everywhere.end(), slot));
  s.everywhere = false;
  s.segments = 0;
}

void BoardCells::Place(const LineController* line, const std::vector<Vector2>* obstacle, bool everywhere) {
  uint32_t slot;
  if (auto it = _slotOf.find(line); it != _slotOf.end()) {
    slot = it->second;
    Unlist(slot);
  } else {
    if (_freeSlots.empty()) {
      slot = static_cast<uint32_t>(_slots.size());
      _slots.emplace_back();
    } else {
      slot = _freeSlots.back();
      _freeSlots.pop_back();
    }
    _slots[slot].line = line;
    // Ranks come from a running counter and not from the slot number, since a recycled low slot
    // may belong to a late line.
    _slots[slot].order = _nextOrder++;
    _slotOf.emplace(line, slot);
  }
  // Such a line stays registered and keeps its rank, but Near cannot return it.
  if (!obstacle || obstacle->size() < 2) return;
  Slot& s = _slots[slot];
  s.segments = static_cast<uint32_t>(obstacle->size() - 1);
  for (uint32_t k = 0; k < s.segments; ++k) {
    const Vector2 a = (*obstacle)[k], b = (*obstacle)[k + 1];
    int32_t x0, x1, y0, y1;
    if (everywhere || !CellRange(std::min(a.x, b.x), std::max(a.x, b.x), MinCellX, MaxCellX, x0, x1) ||
        !CellRange(std::min(a.y, b.y), std::max(a.y, b.y), MinCellY, MaxCellY, y0, y1)) {
      // Off the covered cells (or not a number): the line is looked at by every query instead.
      Unlist(slot);
      // Unlist has just removed the cells listed by earlier segments and zeroed the count, which
      // Near needs to offer all segments of this line.
      s.segments = static_cast<uint32_t>(obstacle->size() - 1);
      s.everywhere = true;
      _everywhere.push_back(slot);
      return;
    }
    // A segment from (0.5, 0.5) to (2.5, 0.5) is listed in three cells, x = 0, 1 and 2 at y = 0.
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y) {
        const uint32_t cell = static_cast<uint32_t>((x - MinCellX) * Rows + (y - MinCellY));
        _cells[cell].push_back({slot, k});
        if (s.cells.empty() || s.cells.back() != cell) s.cells.push_back(cell);
      }
  }
  // A cell met by two segments that are not consecutive is listed twice; Unlist clears it once.
  std::sort(s.cells.begin(), s.cells.end());
  s.cells.erase(std::unique(s.cells.begin(), s.cells.end()), s.cells.end());
}

void BoardCells::Remove(const LineController* line) {
  auto it = _slotOf.find(line);
  if (it == _slotOf.end()) return;
  const uint32_t slot = it->second;
  Unlist(slot);
  // The slot stays in the array so that the numbers held by other lines' entries remain valid.
  _slots[slot].line = nullptr;
  _freeSlots.push_back(slot);
  _slotOf.erase(it);
}

// The order counter runs on, and the cell array keeps its size, which Place and Near index without
// a check.
void BoardCells::Clear() {
  for (auto& entries : _cells) entries.clear();
  _slots.clear();
  _freeSlots.clear();
  _everywhere.clear();
  _slotOf.clear();
}

bool BoardCells::Near(const Box& box, std::vector<Candidate>& out) const {
  out.clear();
  // The output is already empty here, so a caller must test the result and not take an empty list
  // for a clear way.
  if (!std::isfinite(box.minX) || !std::isfinite(box.minY) || !std::isfinite(box.maxX) || !std::isfinite(box.maxY)) return false;
  // Only the part of the box on the covered cells can meet a listed segment.
  const float lox = std::max(box.minX, static_cast<float>(MinCellX)), hix = std::min(box.maxX, static_cast<float>(MaxCellX) - 0.5f);
  const float loy = std::max(box.minY, static_cast<float>(MinCellY)), hiy = std::min(box.maxY, static_cast<float>(MaxCellY) - 0.5f);
  if (lox <= hix && loy <= hiy) {
    const int32_t x0 = static_cast<int32_t>(std::floor(lox)), x1 = static_cast<int32_t>(std::floor(hix));
    const int32_t y0 = static_cast<int32_t>(std::floor(loy)), y1 = static_cast<int32_t>(std::floor(hiy));
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y)
        for (const Entry& e : _cells[static_cast<size_t>((x - MinCellX) * Rows + (y - MinCellY))])
          out.push_back({_slots[e.slot].order, _slots[e.slot].line, e.segment});
  }
  for (uint32_t slot : _everywhere)
    for (uint32_t k = 0; k < _slots[slot].segments; ++k) out.push_back({_slots[slot].order, _slots[slot].line, k});
  // Cells are visited column by column, so line order has to be restored here. Repeats of a
  // segment found in several cells end up side by side.
  std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.order != b.order ? a.order < b.order : a.segment < b.segment; });
  return true;
}

}  // namespace ArrowCore
