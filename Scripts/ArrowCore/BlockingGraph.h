#pragma once
// Which line stands in the way of which, and an order in which a board can be cleared.
//
// A line B blocks a line A when B comes closer than 0.5 world units to the path A's head takes
// when A slides out: the straight ray from A's head along its head direction, sampled every
// `pathCheckStep` units. The plan lists first the lines that are free, then the lines they free,
// and so on (a topological order); lines caught in a cycle follow, each time the one with the
// fewest blockers, then the shortest.
//
// This works on plain records of the lines (PlanLine), so it is tested without a scene; the
// automatic player (AutoPlayer.h) fills them from the lines in play, and the level tool from a
// level file. Lines are named by their index in the list handed in; messages show their ids.
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ArrowCore/LevelData.h"
#include "ArrowCore/PlanCells.h"
#include "Engine/core/Math.h"

namespace ArrowCore {

struct PlanLine {
  uint64_t id = 0;                       // the line object's identifier, for messages
  std::vector<Engine::Vector2> points;   // world points, head first
  bool active = true;                    // exists and is active in the scene
  bool clicked = false;                  // tapped: sliding out (or returning)
};

// The lines of a level file as the board builder places them: cell (x, y) at world
// (x - XSize * 0.5, y - YSize * 0.5), the halves in floating point, head first. Ids count from 1
// in file order; lines shorter than two points are left out, as the builder skips them.
std::vector<PlanLine> PlanLinesFromLevel(const LevelData& level);

class BlockingGraph {
public:
  struct Settings {
    float pathCheckStep = 0.1f;  // sample spacing of a simulated path, > 0
    bool showDebugLog = true;    // gates every message
    bool showDependencies = true;  // per-line blocker lines and the order listing
    // Runs every comparison of every sample with every segment, as the rule reads. Off, the
    // lines are looked up by the cells the path passes through (PlanCells) and only the samples
    // near each segment found are compared; the answers are the same. Tests compare the two.
    bool exhaustive = false;
  };

  // How far a simulated path may run. The rule once stopped after 50 units, which leaves the top
  // ten rows of a 60-row board unchecked for a line on the bottom row; the play area is 60 units
  // tall and 30 wide, so 70 units reach its edge from any board point. The |x| > 20 and |y| > 30
  // limits still end the path once it has left the play area.
  static constexpr float PathTravelLimit = 70.0f;
  // Steps below this are refused: they would make hundreds of thousands of samples per line.
  static constexpr float MinPathCheckStep = 0.001f;
  static constexpr float MaxPathCheckStep = 1000.0f;
  static bool IsUsableStep(float step) { return step >= MinPathCheckStep && step <= MaxPathCheckStep; }

  Settings settings;

  // ---- geometry
  // The samples of the head's way out, head first; empty for a line of at most one point or for a
  // step that IsUsableStep refuses.
  static std::vector<Engine::Vector2> SimulateArrowPath(const std::vector<Engine::Vector2>& points, float step);
  // The same samples written into `path` (emptied first), ending after the first sample for which
  // `stop(sample)` holds: the one sampler of both the plan's rule and its cell look-up.
  template <typename Stop>
  static void SampleArrowPath(const std::vector<Engine::Vector2>& points, float step, std::vector<Engine::Vector2>& path,
                              Stop stop) {
    path.clear();
    if (points.size() <= 1 || !IsUsableStep(step)) return;
    Engine::Vector2 d = points[0] - points[1];
    const float length = d.Length();
    d = length > 0.00001f ? d / length : Engine::Vector2{0, 0};
    Engine::Vector2 p = points[0];
    float travelled = 0;
    while (travelled < PathTravelLimit) {
      path.push_back(p);
      if (stop(p)) break;
      p = p + d * step;
      travelled += step;
      if (std::fabs(p.x) > 20.0f || std::fabs(p.y) > 30.0f) break;
    }
  }
  // Whether some sample is closer than 0.5 to some segment of `points`.
  static bool DoesPathIntersectArrow(const std::vector<Engine::Vector2>& path, const std::vector<Engine::Vector2>& points);
  static float PointToSegmentDistance(Engine::Vector2 point, Engine::Vector2 segStart, Engine::Vector2 segEnd);

  // ---- relation and plan
  // Every other active line in contact with `arrow`'s path, in list order.
  std::vector<size_t> GetBlockingArrows(size_t arrow, const std::vector<PlanLine>& allLines) const;
  // The same with the cell map of `allLines` made once for many queries.
  std::vector<size_t> GetBlockingArrows(size_t arrow, const std::vector<PlanLine>& allLines, const PlanCells& cells) const;
  // Rebuilds the blocker sets of every active line.
  void BuildDependencyGraph(const std::vector<PlanLine>& allLines);
  // Orders the active lines among `subset` (indices into allLines): freed lines first, then cycle
  // breakers. Every active line of the subset appears exactly once.
  std::vector<size_t> TopologicalSort(const std::vector<PlanLine>& allLines, const std::vector<size_t>& subset);
  std::vector<size_t> TopologicalSort(const std::vector<PlanLine>& allLines);
  // The line with the fewest blockers, then the fewest points, then the earliest; none when empty.
  std::optional<size_t> FindCycleBreaker(const std::vector<PlanLine>& allLines, const std::vector<size_t>& arrows) const;
  // Repeatedly the line with the smallest 1000 x blockers + points; empties the blocker sets.
  std::vector<size_t> GreedySelection(const std::vector<PlanLine>& allLines);
  // Builds the relation and the plan into `optimalOrder`.
  void CalculateOptimalOrder(const std::vector<PlanLine>& allLines);
  void PrintExecutionOrder(const std::vector<PlanLine>& allLines, const std::vector<size_t>& order) const;
  // Active, and every blocker is already tapped or gone.
  bool CanArrowSafelyExit(size_t arrow, const std::vector<PlanLine>& allLines) const;

  // The plan: indices into the list of the last CalculateOptimalOrder.
  std::deque<size_t> optimalOrder;

  // ---- the relation as built
  bool HasEntry(size_t line) const { return line < _entryOf.size() && _entryOf[line] >= 0; }
  // The blockers of `line`, ascending; empty without an entry.
  const std::vector<size_t>& BlockersOf(size_t line) const;
  size_t BlockerCount(size_t line) const { return BlockersOf(line).size(); }
  // Lines with an entry, in the order the entries were made.
  std::vector<size_t> EntryOrder() const;
  void ClearDependencies();

  // Messages go to the engine log with the prefix "[SmartAutoPlayer] ", unless showDebugLog is off.
  void Log(const std::string& message) const;
  void LogWarning(const std::string& message) const;

private:
  struct Entry {
    size_t line;
    std::vector<size_t> blockers;  // ascending, no repeats
  };
  static bool Contains(const std::vector<size_t>& sorted, size_t value);
  void IndexDependents();

  std::vector<Entry> _entries;            // insertion order
  std::vector<long> _entryOf;             // line -> entry position, -1 without one
  std::vector<std::vector<size_t>> _dependents;  // line -> entry positions whose set holds it, ascending
};

}  // namespace ArrowCore
