#pragma once
// Placing and growing one line on the board's occupancy grid, with the exit rule that makes every
// generated board clearable.
//
// The rule: when a line is created, no cell of its exit ray (the cells straight ahead of its head,
// up to the board edge) that is not blocked is occupied by a line created before it. So tapping the
// lines of a board filled from an empty grid in the reverse order of their creation always finds
// the way out free. A growing line reserves its own exit ray while it grows, so its body never
// enters it either.
//
// LineGrowth works on a grid it does not own (the board builder's `_occupiedPoints`) and hands
// every finished line, as grid points head first, to a sink (the builder's CreateLineObject, or a
// collector in the level tool). All random draws come from Engine::Random in a fixed order, so one
// seed on one board always gives the same lines.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ArrowCore/BoardGrid.h"

namespace ArrowCore {

class LineGrowth {
public:
  using LineSink = std::function<void(const std::vector<GridPoint>& cells)>;

  // Attempts a targeted request makes before it gives up.
  static constexpr int32_t TargetedAttempts = 500;

  // `occupied` must be a width x height grid in which blocked cells are already set (as
  // InitializeGrid leaves it); `blocked` may be null or empty (no blocked cells).
  LineGrowth(BoolGrid& occupied, const BoolGrid* blocked, int32_t width, int32_t height, int32_t maxLineLength, LineSink sink);

  // When set (the default), searches whose answer cannot have changed are not repeated: the
  // candidate starts of a targeted request are found once per request (a failed attempt leaves
  // the grid exactly as it was), and once no fill start is left none is looked for again while
  // the grid is unchanged. The results and the random draws are the same either way; clearing it runs
  // every search afresh, which the tests use as the reference.
  void SetReuseSearches(bool reuse) { _reuseSearches = reuse; }

  int32_t Width() const { return _width; }
  int32_t Height() const { return _height; }
  int32_t MaxLineLength() const { return _maxLineLength; }

  bool IsPointValid(GridPoint p) const { return p.x >= 0 && p.y >= 0 && p.x < _width && p.y < _height; }
  bool IsBlockedPoint(GridPoint p) const { return _blocked && IsPointValid(p) && _blocked->Get(p); }
  bool IsOccupied(GridPoint p) const { return _occupied.Get(p); }
  // In bounds, not blocked, not occupied.
  bool IsFree(GridPoint p) const { return IsPointValid(p) && !IsBlockedPoint(p) && !_occupied.Get(p); }

  // Exit rule: every cell straight ahead of `startPoint` in `direction` up to the edge is either
  // blocked or unoccupied. Blocked cells do not stop a sliding line.
  bool CanArrowExit(GridPoint startPoint, GridPoint direction) const;
  // Free cells straight ahead of `startPoint` (which is not examined), at most maxLineLength.
  int32_t GetSegmentLength(GridPoint startPoint, GridPoint direction) const;
  // Marks the exit ray occupied up to the edge or the first blocked cell; Clear walks the same
  // cells and frees them.
  void MarkHeadForwardBlocked(GridPoint headPosition, GridPoint headDirection);
  void ClearHeadForwardBlocked(GridPoint headPosition, GridPoint headDirection);

  // The start condition: the exit ray is clear and the body has at least one free cell behind.
  bool StartConditionHolds(GridPoint point, GridPoint direction) const;
  bool HasAvailableDirection(GridPoint point) const;
  std::optional<GridPoint> FindAvailableDirection(GridPoint point);
  std::optional<GridPoint> FindAvailableStartPoint();
  std::optional<GridPoint> FindAvailableSegmentExcluding(GridPoint point, GridPoint excludeDir1, GridPoint excludeDir2);
  // Cells on a shortest path from `startPoint` (counted with it) reachable without stepping in
  // `exitDirection` and without entering the exit ray, at most maxLineLength. Leaves the grid as
  // it found it.
  int32_t CalculateMaxPossibleLength(GridPoint startPoint, GridPoint exitDirection);
  std::pair<std::optional<GridPoint>, std::optional<GridPoint>> FindBestStartPointForLength(int32_t targetLength);

  // A line of exactly `targetLength` cells with at least `minTurns` bends and straight runs of at
  // most `maxSegmentLength`, tried up to 500 times. A request outside the limits (length below 2,
  // run cap below 1) is refused without drawing: it writes the request and failure lines and
  // returns false.
  bool GenerateLineWithLength(int32_t targetLength, int32_t minTurns, int32_t maxSegmentLength);
  // One line of 2 up to `preferredMaxLength` cells made of short runs with random turns, tried
  // once. A preferred length below 2 gives lines of 2 cells.
  bool GenerateNewLine(int32_t preferredMaxLength);

private:
  struct Candidate {
    GridPoint cell;
    GridPoint direction;
  };
  std::vector<Candidate> CollectStartsForLength(int32_t targetLength);
  // Takes up to `steps` cells along `direction` from `from`, stopping at the first that is not
  // free; appends and marks each. Returns how many were taken.
  int32_t Walk(std::vector<GridPoint>& cells, GridPoint from, GridPoint direction, int32_t steps);
  void Release(const std::vector<GridPoint>& cells);

  BoolGrid& _occupied;
  const BoolGrid* _blocked;
  int32_t _width;
  int32_t _height;
  int32_t _maxLineLength;
  LineSink _sink;
  bool _reuseSearches = true;
  std::optional<BoolGrid> _noFillStartGrid;  // the grid as it was when no fill start was found
};

// Number of right-angle bends along a list of neighbouring cells.
int32_t CountBends(const std::vector<GridPoint>& cells);

}  // namespace ArrowCore
