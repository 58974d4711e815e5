/*
 * Checks that a level record can be cleared: no cell is used twice, no lines wait on each other in
 * a ring, and the planned taps each find a free way out. CheckLevelText parses a text and passes
 * the record to CheckLevelRecord, which looks at the cells first and then calls FindBlockingCycle.
 * PlanCollision is a separate step that CheckLevelRecord does not run. It and FindBlockingCycle
 * each build their own BlockingGraph, so nothing is shared between calls.
 */
#include "ArrowCore/ArrowGeneratorProof.h"

#include <algorithm>
#include <deque>

#include "ArrowCore/BoardGrid.h"

namespace ArrowCore {

std::vector<uint64_t> FindBlockingCycle(const std::vector<PlanLine>& lines) {
  BlockingGraph graph;
  graph.settings.showDebugLog = false;
  graph.BuildDependencyGraph(lines);
  // Peel off the lines that can be freed; whatever is left waits on itself.
  const size_t n = lines.size();
  std::vector<size_t> waiting(n, 0);
  // The blocking relation turned round: for each line, the lines that wait on it and must be
  // updated once it is freed.
  std::vector<std::vector<size_t>> dependents(n);
  for (size_t i = 0; i < n; ++i) {
    // The peel lowers this once for each entry of BlockersOf(i), so the count and the list have to
    // agree for it to end at 0.
    waiting[i] = graph.BlockerCount(i);
    for (size_t b : graph.BlockersOf(i)) dependents[b].push_back(i);
  }
  std::deque<size_t> free;
  std::vector<bool> done(n, false);
  for (size_t i = 0; i < n; ++i)
    if (waiting[i] == 0) free.push_back(i);
  while (!free.empty()) {
    size_t x = free.front();
    free.pop_front();
    done[x] = true;
    for (size_t d : dependents[x])
      if (--waiting[d] == 0) free.push_back(d);
  }
  auto start = std::find(done.begin(), done.end(), false);
  if (start == done.end()) return {};
  // Every line left has a blocker that is left too: follow them until one repeats.
  std::vector<size_t> walk;
  std::vector<long> seenAt(n, -1);
  size_t at = static_cast<size_t>(start - done.begin());
  while (seenAt[at] < 0) {
    seenAt[at] = static_cast<long>(walk.size());
    walk.push_back(at);
    const auto& blockers = graph.BlockersOf(at);
    // The result is used without a test for end(): a freed blocker has already lowered the count,
    // so a line still waiting has at least one blocker that is not done.
    at = *std::find_if(blockers.begin(), blockers.end(), [&](size_t b) { return !done[b]; });
  }
  std::vector<uint64_t> cycle;
  // Starts at the repeated line, leaving out the lines that only lead into the ring. If 1 waits on
  // 2, 2 on 3 and 3 on 2, the walk is 1, 2, 3, then 2 again, and the result is {2, 3}.
  for (size_t k = static_cast<size_t>(seenAt[at]); k < walk.size(); ++k) cycle.push_back(lines[walk[k]].id);
  return cycle;
}

std::string DescribeCycle(const std::vector<uint64_t>& cycle) {
  std::string text;
  for (uint64_t id : cycle) text += "#" + std::to_string(id) + " -> ";
  // The guard is needed because front() on an empty vector is undefined.
  if (!cycle.empty()) text += "#" + std::to_string(cycle.front());
  return text;
}

std::vector<std::string> CheckLevelRecord(const LevelData& level) {
  std::vector<std::string> problems;
  BoolGrid taken(level.XSize, level.YSize);
  // Holds the arrow's index plus 1, so 0 can mean a free cell. Negative sizes are raised to 0
  // because the cast to size_t would make them huge.
  std::vector<int32_t> owner(static_cast<size_t>(std::max(level.XSize, 0)) * static_cast<size_t>(std::max(level.YSize, 0)), 0);
  for (size_t i = 0; i < level.Arrows.size(); ++i) {
    const ArrowData& arrow = level.Arrows[i];
    if (arrow.Indices.size() < 2) {
      problems.push_back("Arrows[" + std::to_string(i) + "] has " + std::to_string(arrow.Indices.size()) +
                         " point(s); a line needs at least 2");
      break;
    }
    bool clash = false;
    for (int32_t index : arrow.Indices) {
      // Skipped so that `owner` is not read outside its bounds when the record did not come
      // through the reader.
      if (index < 0 || static_cast<size_t>(index) >= owner.size()) continue;  // the reader refuses these
      if (owner[static_cast<size_t>(index)] != 0) {
        const int32_t other = owner[static_cast<size_t>(index)] - 1;
        problems.push_back(other == static_cast<int32_t>(i)
                               ? "Arrows[" + std::to_string(i) + "] passes cell " + std::to_string(index) + " twice"
                               : "Arrows[" + std::to_string(i) + "] and Arrows[" + std::to_string(other) + "] share cell " +
                                     std::to_string(index));
        clash = true;
        break;
      }
      owner[static_cast<size_t>(index)] = static_cast<int32_t>(i) + 1;
    }
    // The break above leaves only the loop over the points; this one ends the scan, so one clash
    // is reported and not every later one.
    if (clash) break;
  }
  if (level.Arrows.empty()) problems.push_back("the level has no lines");
  // The graph is built only from a record whose cells are in order.
  if (!problems.empty()) return problems;

  std::vector<uint64_t> cycle = FindBlockingCycle(PlanLinesFromLevel(level));
  if (!cycle.empty()) problems.push_back("lines block each other in a cycle: " + DescribeCycle(cycle));
  return problems;
}

std::optional<std::string> PlanCollision(const LevelData& level) {
  std::vector<PlanLine> lines = PlanLinesFromLevel(level);
  BlockingGraph graph;
  graph.settings.showDebugLog = false;
  graph.CalculateOptimalOrder(lines);
  for (size_t line : graph.optimalOrder) {
    if (!graph.CanArrowSafelyExit(line, lines)) {
      // Names a blocker that is still on the board; if none is listed, the general sentence below
      // is returned.
      for (size_t blocker : graph.GetBlockingArrows(line, lines))
        if (lines[blocker].active && !lines[blocker].clicked)
          return "the plan taps #" + std::to_string(lines[line].id) + " while #" + std::to_string(lines[blocker].id) + " is in its way";
      return "the plan taps #" + std::to_string(lines[line].id) + " before its way is free";
    }
    // Marked before the next tap is judged. The entry stays in the vector, since erasing it would
    // shift the indexes that optimalOrder holds.
    lines[line].active = false;  // it has left the board
  }
  return std::nullopt;
}

StaticCheck CheckLevelText(std::string_view text) {
  StaticCheck check;
  LevelParse parse = LevelData::FromJson(text);
  if (!parse) {
    check.problems.push_back(parse.error);
    return check;
  }
  check.level = std::move(parse.level);
  // Reads the record from `check`, because parse.level has just been moved from.
  check.problems = CheckLevelRecord(*check.level);
  return check;
}

}  // namespace ArrowCore
