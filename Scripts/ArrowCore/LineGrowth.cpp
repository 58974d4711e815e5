/*
 * Grows random lines cell by cell on an occupancy grid, from the head towards the tail. A start
 * needs a free way out in front and a free cell behind; while the body grows, the way out is held
 * as occupied so that the body cannot turn into it, and is freed afterwards.
 * GenerateLineWithLength insists on an exact length and a least number of turns and retries from a
 * restored grid, while GenerateNewLine keeps whatever grows to two cells or more. Accepted lines
 * stay marked and go to the sink.
 */
#include "ArrowCore/LineGrowth.h"

#include <algorithm>
#include <deque>
#include <string>

#include "Engine/core/Log.h"
#include "Engine/core/Random.h"

namespace ArrowCore {
namespace {

constexpr GridPoint Negate(GridPoint d) { return {-d.x, -d.y}; }

template <class T>
const T& PickAtRandom(const std::vector<T>& candidates) {
  // The list must not be empty; callers test for that first.
  return candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
}

const std::string kTargetedPrefix = "[GenerateLineWithLength] ";

}  // namespace

LineGrowth::LineGrowth(BoolGrid& occupied, const BoolGrid* blocked, int32_t width, int32_t height, int32_t maxLineLength,
                       LineSink sink)
    : _occupied(occupied),
      _blocked(blocked && !blocked->Empty() ? blocked : nullptr),
      _width(width),
      _height(height),
      _maxLineLength(maxLineLength),
      _sink(std::move(sink)) {}

// Looks from the cell after startPoint to the edge of the board. A head on the edge facing
// outwards can leave at once.
bool LineGrowth::CanArrowExit(GridPoint startPoint, GridPoint direction) const {
  for (GridPoint p = startPoint + direction; IsPointValid(p); p = p + direction) {
    // Blocked cells do not stop a line from leaving. They may be marked occupied too, so this test
    // has to come before the next one.
    if (IsBlockedPoint(p)) continue;
    if (_occupied.Get(p)) return false;
  }
  return true;
}

// Counts the free cells in a row after startPoint, which is not included, up to _maxLineLength.
// From x = 5 towards x = 0 on an empty row the result is 5.
int32_t LineGrowth::GetSegmentLength(GridPoint startPoint, GridPoint direction) const {
  if (_maxLineLength <= 0) return 0;
  int32_t count = 0;
  for (GridPoint p = startPoint + direction; count < _maxLineLength && IsFree(p); p = p + direction) ++count;
  return count;
}

// Holds the way out up to the first blocked cell. Call it only where CanArrowExit held, so that
// each cell it marks was free before.
void LineGrowth::MarkHeadForwardBlocked(GridPoint headPosition, GridPoint headDirection) {
  for (GridPoint p = headPosition + headDirection; IsPointValid(p) && !IsBlockedPoint(p); p = p + headDirection) _occupied.Set(p, true);
}

// Frees the cells without looking at who marked them, which is right only for a ray that
// MarkHeadForwardBlocked took while it was free. On another ray it would erase parts of other
// lines.
void LineGrowth::ClearHeadForwardBlocked(GridPoint headPosition, GridPoint headDirection) {
  for (GridPoint p = headPosition + headDirection; IsPointValid(p) && !IsBlockedPoint(p); p = p + headDirection) _occupied.Set(p, false);
}

// The body's first run goes opposite to the exit, so at least one free cell is needed there.
bool LineGrowth::StartConditionHolds(GridPoint point, GridPoint direction) const {
  return CanArrowExit(point, direction) && GetSegmentLength(point, Negate(direction)) > 0;
}

bool LineGrowth::HasAvailableDirection(GridPoint point) const {
  for (GridPoint d : Directions)
    if (StartConditionHolds(point, d)) return true;
  return false;
}

std::optional<GridPoint> LineGrowth::FindAvailableDirection(GridPoint point) {
  std::vector<GridPoint> candidates;
  for (GridPoint d : Directions)
    if (StartConditionHolds(point, d)) candidates.push_back(d);
  if (candidates.empty()) return std::nullopt;
  return PickAtRandom(candidates);
}

std::optional<GridPoint> LineGrowth::FindAvailableStartPoint() {
  // A grid identical to the one of the last empty search has no start either.
  if (_reuseSearches && _noFillStartGrid && *_noFillStartGrid == _occupied) return std::nullopt;
  std::vector<GridPoint> candidates;
  for (int32_t x = 0; x < _width; ++x)
    for (int32_t y = 0; y < _height; ++y) {
      GridPoint p{x, y};
      if (!IsBlockedPoint(p) && !_occupied.Get(p) && HasAvailableDirection(p)) candidates.push_back(p);
    }
  if (candidates.empty()) {
    // Keeps a copy of the whole grid; once a single cell differs, the comparison above fails and
    // the search runs again.
    if (_reuseSearches) _noFillStartGrid = _occupied;
    return std::nullopt;
  }
  return PickAtRandom(candidates);
}

// Callers exclude the way back and the exit direction. Straight on remains a candidate, so they
// compare the result with the current direction before counting a turn.
std::optional<GridPoint> LineGrowth::FindAvailableSegmentExcluding(GridPoint point, GridPoint excludeDir1, GridPoint excludeDir2) {
  std::vector<GridPoint> candidates;
  for (GridPoint d : Directions)
    if (d != excludeDir1 && d != excludeDir2 && GetSegmentLength(point, d) > 0) candidates.push_back(d);
  if (candidates.empty()) return std::nullopt;
  return PickAtRandom(candidates);
}

// A breadth-first search whose depth counts cells on the shortest route from the start, the start
// being 1. A result of n means that a route of n free cells exists; longer winding routes are not
// measured.
int32_t LineGrowth::CalculateMaxPossibleLength(GridPoint startPoint, GridPoint exitDirection) {
  // Hold the exit ray for the length of the search, so the body cannot be counted into it.
  std::vector<GridPoint> reserved;
  for (GridPoint p = startPoint + exitDirection; IsPointValid(p) && !IsBlockedPoint(p); p = p + exitDirection) {
    // Cells already occupied are left out of the reserved list, so the release at the end frees
    // only what was taken here and the grid comes back unchanged.
    if (_occupied.Get(p)) continue;
    _occupied.Set(p, true);
    reserved.push_back(p);
  }

  BoolGrid visited(_width, _height);
  visited.Set(startPoint, true);
  struct Step {
    GridPoint p;
    int32_t depth;
  };
  std::deque<Step> queue{{startPoint, 1}};
  int32_t best = 1;
  while (!queue.empty()) {
    Step s = queue.front();
    queue.pop_front();
    best = std::max(best, s.depth);
    if (s.depth >= _maxLineLength) continue;
    for (GridPoint d : Directions) {
      // Growth does not step in the exit direction either, so routes that need such a step must
      // not count.
      if (d == exitDirection) continue;
      GridPoint q = s.p + d;
      if (visited.Get(q) || !IsFree(q)) continue;
      visited.Set(q, true);
      queue.push_back({q, s.depth + 1});
    }
  }

  for (GridPoint p : reserved) _occupied.Set(p, false);
  return best;
}

// Lists cell and direction pairs, so a cell with two usable directions appears twice and is drawn
// twice as often. One search runs per pair that meets the start condition, which makes this the
// costly part of a request.
std::vector<LineGrowth::Candidate> LineGrowth::CollectStartsForLength(int32_t targetLength) {
  std::vector<Candidate> candidates;
  for (int32_t x = 0; x < _width; ++x)
    for (int32_t y = 0; y < _height; ++y) {
      GridPoint cell{x, y};
      if (IsBlockedPoint(cell) || _occupied.Get(cell)) continue;
      for (GridPoint d : Directions) {
        if (!StartConditionHolds(cell, d)) continue;
        if (CalculateMaxPossibleLength(cell, d) >= targetLength) candidates.push_back({cell, d});
      }
    }
  return candidates;
}

std::pair<std::optional<GridPoint>, std::optional<GridPoint>> LineGrowth::FindBestStartPointForLength(int32_t targetLength) {
  std::vector<Candidate> candidates = CollectStartsForLength(targetLength);
  if (candidates.empty()) return {std::nullopt, std::nullopt};
  const Candidate& pick = PickAtRandom(candidates);
  return {pick.cell, pick.direction};
}

// Adds and marks up to `steps` cells after `from`, which is not added itself. It stops early at a
// cell that is not free, so callers subtract the returned count and not the one they asked for.
int32_t LineGrowth::Walk(std::vector<GridPoint>& cells, GridPoint from, GridPoint direction, int32_t steps) {
  int32_t taken = 0;
  GridPoint p = from;
  for (; taken < steps; ++taken) {
    p = p + direction;
    if (!IsFree(p)) break;
    cells.push_back(p);
    _occupied.Set(p, true);
  }
  return taken;
}

// Blocked cells keep their mark, since they must stay occupied whichever line is undone.
void LineGrowth::Release(const std::vector<GridPoint>& cells) {
  for (GridPoint p : cells)
    if (!IsBlockedPoint(p)) _occupied.Set(p, false);
}

bool LineGrowth::GenerateLineWithLength(int32_t targetLength, int32_t minTurns, int32_t maxSegmentLength) {
  Engine::Log::Info(kTargetedPrefix + "尝试生成长度 " + std::to_string(targetLength) + "，最少 " + std::to_string(minTurns) + " 次转折");
  auto fail = [&] {
    Engine::Log::Warning(kTargetedPrefix + "✗ 失败！无法生成长度=" + std::to_string(targetLength) + ", 转折≥" + std::to_string(minTurns) +
                         " 的箭头");
    return false;
  };
  // A one-cell line cannot be drawn and a run cap below 1 leaves no valid draw: refuse at once
  // rather than create a broken line.
  if (targetLength < 2 || maxSegmentLength < 1) return fail();

  // Every failed attempt restores the grid exactly, so the candidates stay the same for the whole
  // request; only the draws differ.
  std::optional<std::vector<Candidate>> cached;
  for (int32_t a = 1; a <= TargetedAttempts; ++a) {
    std::vector<Candidate> fresh;
    const std::vector<Candidate>* candidates;
    if (_reuseSearches) {
      if (!cached) cached = CollectStartsForLength(targetLength);
      candidates = &*cached;
    } else {
      fresh = CollectStartsForLength(targetLength);
      candidates = &fresh;
    }
    if (candidates->empty()) {
      // An empty list does not end the request at once; the loop runs on to the last attempt,
      // which writes the message.
      if (a == TargetedAttempts) {
        Engine::Log::Info(kTargetedPrefix + "找不到能容纳长度 " + std::to_string(targetLength) + " 的起点");
        break;
      }
      continue;
    }
    const Candidate pick = PickAtRandom(*candidates);
    const GridPoint start = pick.cell;
    const GridPoint dir = pick.direction;

    std::vector<GridPoint> cells{start};
    _occupied.Set(start, true);
    // Must precede the length measurements below, which would otherwise count the cells of the way
    // out as room for the body.
    MarkHeadForwardBlocked(start, dir);

    int32_t remaining = targetLength - 1;
    int32_t turns = 0;
    // The first run goes straight back from the head, so the first two cells of the line agree
    // with its exit direction.
    GridPoint grow = Negate(dir);
    GridPoint cur = start;
    while (remaining >= 1) {
      int32_t seg = GetSegmentLength(cur, grow);
      if (seg <= 0) {
        std::optional<GridPoint> r = FindAvailableSegmentExcluding(cur, Negate(grow), dir);
        if (!r) break;
        if (*r != grow) ++turns;
        grow = *r;
        seg = GetSegmentLength(cur, grow);
        if (seg < 1) break;
      }
      int32_t cap = std::min(maxSegmentLength, seg);
      // While turns are still owed, a run may use only its share of the remaining cells. With 9
      // cells left and 2 turns owed, the share is 9 / 3 = 3; with 4 left and 3 owed, 4 / 4 = 1 is
      // raised to 2.
      if (minTurns - turns >= 1) {
        int32_t share = remaining / (minTurns - turns + 1);
        share = std::max(share, 2);
        cap = std::min(cap, share);
      }
      cap = std::min(cap, remaining);
      int32_t n = Engine::Random::Range(1, cap + 1);
      remaining -= Walk(cells, cur, grow, n);
      cur = cells.back();
      if (remaining < 1) break;
      std::optional<GridPoint> r = FindAvailableSegmentExcluding(cur, Negate(grow), dir);
      if (!r) break;
      // Going straight on continues the same run and is not a turn.
      if (*r != grow) ++turns;
      grow = *r;
    }

    ClearHeadForwardBlocked(start, dir);

    // A body that got stuck is shorter than the target and is rejected here, as is one with too
    // few turns.
    if (static_cast<int32_t>(cells.size()) == targetLength && turns >= minTurns) {
      if (_sink) _sink(cells);
      Engine::Log::Info(kTargetedPrefix + "✓ 成功！长度=" + std::to_string(targetLength) + ", 转折=" + std::to_string(turns));
      return true;
    }
    // The list includes the start cell, so together with the freed way out this restores the grid,
    // which the cached candidates depend on.
    Release(cells);
    if (a % 100 == 0)
      Engine::Log::Info(kTargetedPrefix + "尝试 " + std::to_string(a) + "次，长度=" + std::to_string(cells.size()) + "/" +
                        std::to_string(targetLength) + ", 转折=" + std::to_string(turns) + "/" + std::to_string(minTurns));
  }
  return fail();
}

bool LineGrowth::GenerateNewLine(int32_t preferredMaxLength) {
  std::optional<GridPoint> startFound = FindAvailableStartPoint();
  if (!startFound) return false;
  const GridPoint start = *startFound;
  std::optional<GridPoint> dirFound = FindAvailableDirection(start);
  if (!dirFound) return false;
  const GridPoint dir = *dirFound;

  std::vector<GridPoint> cells{start};
  _occupied.Set(start, true);
  MarkHeadForwardBlocked(start, dir);

  // The target lies between five below the preferred length and that length, but not under 2: a
  // preferred 10 draws from 5 to 10, a preferred 4 from 2 to 4.
  const int32_t target = Engine::Random::Range(std::max(preferredMaxLength - 5, 2), preferredMaxLength + 1);
  int32_t remaining = target - 1;
  if (remaining >= 1) {
    GridPoint grow = Negate(dir);
    int32_t seg = GetSegmentLength(start, grow);
    GridPoint cur = start;
    while (seg >= 1) {
      const int32_t g = Engine::Random::Range(2, 5);
      // A run is the smallest of the draw, the free cells ahead and the cells still wanted, so the
      // line cannot exceed its target.
      const int32_t k = std::min(seg, std::min(g, remaining));
      remaining -= Walk(cells, cur, grow, k);
      cur = cells.back();
      if (remaining < 1) break;
      // Compared as a double: the float draw nearest 0.7 (0.699999988) lies below 0.7 and turns.
      if (Engine::Random::value() < 0.7) {
        std::vector<GridPoint> turns;
        // Straight on may be among these directions, so this branch does not always bend the line.
        for (GridPoint d : Directions)
          if (d != Negate(grow) && d != dir && GetSegmentLength(cur, d) >= 1) turns.push_back(d);
        if (!turns.empty()) {
          grow = PickAtRandom(turns);
          seg = GetSegmentLength(cur, grow);
          continue;
        }
        if (GetSegmentLength(cur, grow) <= 0) break;
      }
      // With no free cell ahead this becomes 0 and ends the loop, leaving the line shorter than
      // its target.
      seg = GetSegmentLength(cur, grow);
    }
  }

  ClearHeadForwardBlocked(start, dir);

  // Unlike the targeted request, a line below its target length is still accepted.
  if (cells.size() > 1) {
    if (_sink) _sink(cells);
    return true;
  }
  _occupied.Set(start, false);
  return false;
}

// Compares each step with the one before it. Cells (0,0), (1,0), (2,0), (2,1) have steps (1,0),
// (1,0), (0,1), so one bend; fewer than three cells give 0.
int32_t CountBends(const std::vector<GridPoint>& cells) {
  int32_t bends = 0;
  for (size_t k = 2; k < cells.size(); ++k)
    if (cells[k] - cells[k - 1] != cells[k - 1] - cells[k - 2]) ++bends;
  return bends;
}

}  // namespace ArrowCore
