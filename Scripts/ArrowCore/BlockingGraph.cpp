/*
 * Works out which lines stand in the way of which, and from that an order in which they can leave.
 * A line's exit path is sampled as points, and an active line with a segment close to a sample is
 * a blocker. The blocker sets become entries with a reverse index, which the topological sort uses
 * to release lines as their blockers are placed; cycles are broken by choosing a line that is
 * still blocked. Lines are named by their index in the list passed in, so entries and orders are
 * valid only for that same list. Exit tests compute their blockers anew and leave the stored graph
 * alone.
 */
#include "ArrowCore/BlockingGraph.h"

#include <algorithm>
#include <cmath>

#include "ArrowCore/BoardGrid.h"
#include "ArrowCore/LineGeometry.h"
#include "Engine/core/Log.h"

namespace ArrowCore {
namespace {

using Engine::Vector2;
using std::to_string;

// The comparisons are strict: a distance of exactly 0.5 is no contact.
constexpr float ContactDistance = 0.5f;
// A pair whose computed distance is below 0.5 has its closest points within 0.5 on each axis;
// the margin covers rounding in that computation, so the box test never drops a real contact.
constexpr float BoxMargin = ContactDistance + 0.01f;

struct Box {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  // Boxes that merely share an edge overlap, so the filter errs towards doing the exact test.
  bool Overlaps(const Box& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
};

// Both ends are included, and points[from] is read at once, so the range must hold at least one
// point.
Box BoundsOf(const std::vector<Vector2>& points, size_t from, size_t to) {
  Box box{points[from].x, points[from].y, points[from].x, points[from].y};
  for (size_t k = from + 1; k <= to; ++k) {
    box.minX = std::min(box.minX, points[k].x);
    box.maxX = std::max(box.maxX, points[k].x);
    box.minY = std::min(box.minY, points[k].y);
    box.maxY = std::max(box.maxY, points[k].y);
  }
  return box;
}

Box Grown(Box box, float by) { return {box.minX - by, box.minY - by, box.maxX + by, box.maxY + by}; }

bool SampleNear(const std::vector<Vector2>& path, Vector2 a, Vector2 b) {
  for (const Vector2& sample : path)
    if (BlockingGraph::PointToSegmentDistance(sample, a, b) < ContactDistance) return true;
  return false;
}

// The contact test with the box filter: a segment of `points` is compared with the samples only
// when its box, grown by the margin, meets the box of the path.
bool PathTouches(const std::vector<Vector2>& path, const Box& pathBox, const std::vector<Vector2>& points) {
  if (points.size() < 2 || path.empty()) return false;
  // The box of the whole line is tried first; most of the saving comes from lines far from the
  // path, which are dropped without a look at their segments.
  if (!Grown(BoundsOf(points, 0, points.size() - 1), BoxMargin).Overlaps(pathBox)) return false;
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    if (!Grown(BoundsOf(points, k, k + 1), BoxMargin).Overlaps(pathBox)) continue;
    if (SampleNear(path, points[k], points[k + 1])) return true;
  }
  return false;
}

// BlockersOf returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<size_t> kNoBlockers;

}  // namespace

// Ids follow the position in the level, counted from 1, and skipped arrows use up a number too.
// Arrows of 3, 1 and 4 cells give two lines with ids 1 and 3, at indices 0 and 1, so an id must
// not be used as an index.
std::vector<PlanLine> PlanLinesFromLevel(const LevelData& level) {
  std::vector<PlanLine> lines;
  if (level.XSize < 1 || level.YSize < 1) return lines;
  uint64_t id = 0;
  for (const ArrowData& arrow : level.Arrows) {
    ++id;
    if (arrow.Indices.size() < 2) continue;
    PlanLine line;
    line.id = id;
    for (int32_t index : arrow.Indices) line.points.push_back(GridToWorld(IndexToPoint(index, level.XSize), level.XSize, level.YSize));
    lines.push_back(std::move(line));
  }
  return lines;
}

float BlockingGraph::PointToSegmentDistance(Vector2 point, Vector2 segStart, Vector2 segEnd) {
  return LineGeometry::PointToSegmentDistance(point, segStart, segEnd);
}

std::vector<Vector2> BlockingGraph::SimulateArrowPath(const std::vector<Vector2>& points, float step) {
  std::vector<Vector2> path;
  // The step is checked before it divides: a step of 0 would give no usable size to reserve.
  if (IsUsableStep(step)) path.reserve(static_cast<size_t>(PathTravelLimit / step) + 2);
  SampleArrowPath(points, step, path, [](Vector2) { return false; });
  return path;
}

// Compares each sample with each segment, without boxes. The exhaustive setting uses it in place
// of PathTouches.
bool BlockingGraph::DoesPathIntersectArrow(const std::vector<Vector2>& path, const std::vector<Vector2>& points) {
  if (points.size() < 2) return false;
  for (const Vector2& sample : path)
    for (size_t k = 0; k + 1 < points.size(); ++k)
      if (PointToSegmentDistance(sample, points[k], points[k + 1]) < ContactDistance) return true;
  return false;
}

// Builds a cell map for this one query. In exhaustive mode the map is not consulted, so it is
// built from an empty list. Callers that ask for many lines use the overload below with one shared
// map.
std::vector<size_t> BlockingGraph::GetBlockingArrows(size_t arrow, const std::vector<PlanLine>& allLines) const {
  if (settings.exhaustive || arrow >= allLines.size()) return GetBlockingArrows(arrow, allLines, PlanCells(std::vector<PlanLine>{}));
  return GetBlockingArrows(arrow, allLines, PlanCells(allLines));
}

std::vector<size_t> BlockingGraph::GetBlockingArrows(size_t arrow, const std::vector<PlanLine>& allLines, const PlanCells& cells) const {
  std::vector<size_t> blockers;
  if (arrow >= allLines.size()) return blockers;
  if (!settings.exhaustive && cells.Usable()) return cells.Blockers(arrow, allLines, settings.pathCheckStep);
  // Lines too far apart to be mapped: every line is compared, boxes first.
  const std::vector<Vector2> path = SimulateArrowPath(allLines[arrow].points, settings.pathCheckStep);
  // An empty path touches nothing, and BoundsOf could not read its first point.
  if (path.empty()) return blockers;
  const Box pathBox = BoundsOf(path, 0, path.size() - 1);
  for (size_t i = 0; i < allLines.size(); ++i) {
    // A line never blocks itself, and inactive lines are no obstacle. Tapped lines are still
    // listed here; CanArrowSafelyExit is what passes over them. Indices are added in ascending
    // order, which the binary searches on blocker lists rely on.
    if (i == arrow || !allLines[i].active) continue;
    bool touches = settings.exhaustive ? DoesPathIntersectArrow(path, allLines[i].points) : PathTouches(path, pathBox, allLines[i].points);
    if (touches) blockers.push_back(i);
  }
  return blockers;
}

void BlockingGraph::ClearDependencies() {
  _entries.clear();
  _entryOf.clear();
  _dependents.clear();
}

// _entryOf leads from a line to its place in _entries. Inactive lines have no entry and get the
// shared empty list.
const std::vector<size_t>& BlockingGraph::BlockersOf(size_t line) const {
  return HasEntry(line) ? _entries[static_cast<size_t>(_entryOf[line])].blockers : kNoBlockers;
}

std::vector<size_t> BlockingGraph::EntryOrder() const {
  std::vector<size_t> order;
  for (const Entry& e : _entries) order.push_back(e.line);
  return order;
}

bool BlockingGraph::Contains(const std::vector<size_t>& sorted, size_t value) {
  return std::binary_search(sorted.begin(), sorted.end(), value);
}

// Turns the blocker lists round: if entry 0 has blockers 2 and 5, then 0 is added to
// _dependents[2] and _dependents[5]. The values are entry positions, not line indices, and must be
// rebuilt whenever blocker lists change.
void BlockingGraph::IndexDependents() {
  _dependents.assign(_entryOf.size(), {});
  for (size_t e = 0; e < _entries.size(); ++e)
    for (size_t blocker : _entries[e].blockers) _dependents[blocker].push_back(e);
}

void BlockingGraph::BuildDependencyGraph(const std::vector<PlanLine>& allLines) {
  Log("分析箭头依赖关系...");
  _entries.clear();
  _entryOf.assign(allLines.size(), -1);
  // Both arms are lvalues: a temporary in one of them would make the other a copy of every line.
  static const std::vector<PlanLine> kNoLines;
  const PlanCells cells(settings.exhaustive ? kNoLines : allLines);
  for (size_t i = 0; i < allLines.size(); ++i) {
    if (!allLines[i].active) continue;
    Entry entry{i, GetBlockingArrows(i, allLines, cells)};
    // The messages are only made when they are shown: a plan of 300 lines made 300 of them.
    if (settings.showDebugLog && settings.showDependencies && !entry.blockers.empty())
      Log("  箭头 #" + to_string(allLines[i].id) + " 被 " + to_string(entry.blockers.size()) + " 个箭头阻挡");
    // The size before the push is the position the new entry will get. Positions and line indices
    // differ as soon as an inactive line is skipped.
    _entryOf[i] = static_cast<long>(_entries.size());
    _entries.push_back(std::move(entry));
  }
  IndexDependents();
}

std::vector<size_t> BlockingGraph::TopologicalSort(const std::vector<PlanLine>& allLines) {
  std::vector<size_t> everything(allLines.size());
  for (size_t i = 0; i < everything.size(); ++i) everything[i] = i;
  return TopologicalSort(allLines, everything);
}

std::vector<size_t> BlockingGraph::TopologicalSort(const std::vector<PlanLine>& allLines, const std::vector<size_t>& subset) {
  // In-degrees of the active lines of the subset, from their full blocker sets.
  std::vector<long> inDegree(allLines.size(), -1);  // -1: not in the map
  std::vector<size_t> mapOrder;
  for (size_t line : subset) {
    // Passes over indices out of range, inactive lines and repeats; a repeat is known by a degree
    // that is already 0 or more.
    if (line >= allLines.size() || !allLines[line].active || inDegree[line] >= 0) continue;
    inDegree[line] = static_cast<long>(BlockerCount(line));
    mapOrder.push_back(line);
  }
  std::deque<size_t> queue;
  for (size_t line : mapOrder)
    if (inDegree[line] == 0) queue.push_back(line);
  Log("找到 " + to_string(queue.size()) + " 个可以直接出去的箭头");

  std::vector<size_t> result;
  // Takes one blocker off a line and queues the line when none is left. Lines outside the map keep
  // -1 and are ignored.
  auto lower = [&](size_t c) {
    if (c >= inDegree.size() || inDegree[c] < 0) return;
    if (--inDegree[c] == 0) queue.push_back(c);
  };
  while (!queue.empty()) {
    size_t x = queue.front();
    queue.pop_front();
    result.push_back(x);
    // Both ways visit the dependents in entry order, so they produce the same sequence; the index
    // only avoids searching each entry.
    if (settings.exhaustive) {
      for (const Entry& e : _entries)
        if (Contains(e.blockers, x)) lower(e.line);
    } else if (x < _dependents.size()) {
      for (size_t e : _dependents[x]) lower(_entries[e].line);
    }
  }

  // The comparison is with mapOrder, since inactive lines in the subset can never be placed and
  // are no sign of a cycle.
  if (result.size() < mapOrder.size()) {
    LogWarning("⚠️ 存在循环依赖！只能移出 " + to_string(result.size()) + "/" + to_string(subset.size()) + " 个箭头");
    std::vector<bool> placed(allLines.size(), false);
    for (size_t line : result) placed[line] = true;
    std::vector<size_t> rest;
    for (size_t line : mapOrder)
      if (!placed[line]) rest.push_back(line);
    if (!rest.empty()) {
      Log("尝试打破循环依赖...");
      // The chosen line still has blockers in this plan, so its place in the order is no promise
      // that it can leave; the automatic player tests it again before the tap. The recursion ends
      // because each call works on a list one line shorter.
      if (std::optional<size_t> breaker = FindCycleBreaker(allLines, rest)) {
        result.push_back(*breaker);
        rest.erase(std::find(rest.begin(), rest.end(), *breaker));
        std::vector<size_t> more = TopologicalSort(allLines, rest);
        result.insert(result.end(), more.begin(), more.end());
      }
    }
  }
  return result;
}

// Prefers the fewest blockers, then the fewest points; the stable sort leaves remaining ties in
// the order given. Two blockers with 3 points lose to one blocker with 9.
std::optional<size_t> BlockingGraph::FindCycleBreaker(const std::vector<PlanLine>& allLines, const std::vector<size_t>& arrows) const {
  if (arrows.empty()) return std::nullopt;
  std::vector<size_t> ordered = arrows;
  std::stable_sort(ordered.begin(), ordered.end(), [&](size_t a, size_t b) {
    size_t ba = BlockerCount(a), bb = BlockerCount(b);
    if (ba != bb) return ba < bb;
    return allLines[a].points.size() < allLines[b].points.size();
  });
  return ordered.front();
}

std::vector<size_t> BlockingGraph::GreedySelection(const std::vector<PlanLine>& allLines) {
  std::vector<size_t> pool;
  for (size_t i = 0; i < allLines.size(); ++i)
    if (allLines[i].active) pool.push_back(i);
  std::vector<size_t> result;
  while (!pool.empty()) {
    size_t bestAt = 0;
    long long bestScore = 0;
    for (size_t k = 0; k < pool.size(); ++k) {
      // The weight of 1000 puts blockers ahead of length while lines have fewer than 1000 points:
      // 2 blockers and 5 points score 2005, 1 blocker and 30 points 1030, so the second is taken.
      // On a tie the earlier line in the pool stays.
      long long score = 1000LL * static_cast<long long>(BlockerCount(pool[k])) + static_cast<long long>(allLines[pool[k]].points.size());
      if (k == 0 || score < bestScore) {
        bestScore = score;
        bestAt = k;
      }
    }
    size_t chosen = pool[bestAt];
    result.push_back(chosen);
    pool.erase(pool.begin() + static_cast<long>(bestAt));
    // The chosen line is removed from the stored blocker lists, so the scores of the next round
    // count only lines not yet chosen. This changes the graph itself, hence the new index at the
    // end.
    for (Entry& e : _entries) {
      auto it = std::lower_bound(e.blockers.begin(), e.blockers.end(), chosen);
      if (it != e.blockers.end() && *it == chosen) e.blockers.erase(it);
    }
  }
  IndexDependents();
  return result;
}

// Old entries are dropped before the new list is analysed, as their indices belong to the previous
// list. After the topological branch the blocker sets stay complete and can be read by the caller.
void BlockingGraph::CalculateOptimalOrder(const std::vector<PlanLine>& allLines) {
  optimalOrder.clear();
  ClearDependencies();
  BuildDependencyGraph(allLines);
  std::vector<size_t> order = TopologicalSort(allLines);
  if (!order.empty()) {
    Log("✓ 找到可行方案，顺序: " + to_string(order.size()) + " 个箭头");
    if (settings.showDebugLog && settings.showDependencies) PrintExecutionOrder(allLines, order);
    optimalOrder.assign(order.begin(), order.end());
    return;
  }
  LogWarning("⚠️ 无法找到完整方案，使用贪心策略");
  std::vector<size_t> greedy = GreedySelection(allLines);
  optimalOrder.assign(greedy.begin(), greedy.end());
}

void BlockingGraph::PrintExecutionOrder(const std::vector<PlanLine>& allLines, const std::vector<size_t>& order) const {
  Log("========== 执行顺序 ==========");
  for (size_t n = 0; n < order.size(); ++n) {
    const PlanLine& line = allLines[order[n]];
    Log("  " + to_string(n + 1) + ". 箭头 #" + to_string(line.id) + " (长度: " + to_string(line.points.size()) +
        ", 依赖: " + to_string(BlockerCount(order[n])) + ")");
  }
  Log("==============================");
}

// A blocker that has been tapped does not hold the line back, although it may still be on the
// board. An inactive line cannot leave, whatever its path.
bool BlockingGraph::CanArrowSafelyExit(size_t arrow, const std::vector<PlanLine>& allLines) const {
  if (arrow >= allLines.size() || !allLines[arrow].active) return false;
  for (size_t blocker : GetBlockingArrows(arrow, allLines))
    if (!allLines[blocker].clicked && allLines[blocker].active) return false;
  return true;
}

void BlockingGraph::Log(const std::string& message) const {
  if (settings.showDebugLog) Engine::Log::Info("[SmartAutoPlayer] " + message);
}

void BlockingGraph::LogWarning(const std::string& message) const {
  if (settings.showDebugLog) Engine::Log::Warning("[SmartAutoPlayer] " + message);
}

}  // namespace ArrowCore
