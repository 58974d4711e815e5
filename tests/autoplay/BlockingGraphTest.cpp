// The blocking relation and the plan built from it, on small boards drawn as grid cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "ArrowCore/ArrowGeneratorBoard.h"
#include "ArrowCore/BlockingGraph.h"
#include "ArrowCore/BoardGrid.h"
#include "Engine/core/Log.h"
#include "Engine/core/Random.h"

namespace Engine {
inline void PrintTo(const LogLine& line, std::ostream* os) { *os << LogLevelName(line.level) << ": " << line.text; }
}  // namespace Engine

namespace {

using ArrowCore::BlockingGraph;
using ArrowCore::GridPoint;
using ArrowCore::PlanLine;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Vector2;

// A line from grid cells (head first) on a width x height board, with id `id`.
PlanLine Line(uint64_t id, std::vector<GridPoint> cells, int32_t width = 7, int32_t height = 7) {
  PlanLine line;
  line.id = id;
  for (GridPoint p : cells) line.points.push_back(ArrowCore::GridToWorld(p, width, height));
  return line;
}

// A's head points at B; B's way out is clear.
std::vector<PlanLine> HeadAtFreeLine() {
  return {Line(1, {{2, 1}, {2, 0}}), Line(2, {{3, 3}, {2, 3}})};
}

// Two lines facing each other: each lies on the other's way out. The first is shorter.
std::vector<PlanLine> TwoLineCycle() {
  return {Line(1, {{1, 2}, {0, 2}}), Line(2, {{3, 2}, {4, 2}, {4, 3}})};
}

// A is blocked by B, B by C, C by A.
std::vector<PlanLine> ThreeLineCycle() {
  return {Line(1, {{1, 1}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}), Line(2, {{5, 2}, {5, 1}}), Line(3, {{5, 5}, {6, 5}})};
}

BlockingGraph Quiet() {
  BlockingGraph graph;
  graph.settings.showDebugLog = false;
  return graph;
}

std::vector<size_t> Plan(const BlockingGraph& graph) { return {graph.optimalOrder.begin(), graph.optimalOrder.end()}; }

TEST(BlockingRelationTest, SmallFixtures) {
  struct Case {
    const char* name;
    std::vector<PlanLine> lines;
    std::vector<std::vector<size_t>> blockers;  // per line
  };
  const std::vector<Case> cases = {
      {"head at a free line", HeadAtFreeLine(), {{1}, {}}},
      {"two-line cycle", TwoLineCycle(), {{1}, {0}}},
      {"three-line cycle", ThreeLineCycle(), {{1}, {2}, {0}}},
      // A line beside the way out, one unit away, is not in contact.
      {"parallel neighbour", {Line(1, {{2, 1}, {2, 0}}), Line(2, {{3, 6}, {3, 2}})}, {{}, {}}},
      // A single point has no way out and no segment: it neither is blocked nor blocks.
      {"single point", {Line(1, {{2, 4}}), Line(2, {{2, 1}, {2, 0}})}, {{}, {}}},
  };
  for (const Case& c : cases) {
    for (bool exhaustive : {false, true}) {
      BlockingGraph graph = Quiet();
      graph.settings.exhaustive = exhaustive;
      graph.BuildDependencyGraph(c.lines);
      for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(graph.BlockersOf(i), c.blockers[i]) << c.name << " line " << i;
    }
  }
}

TEST(BlockingRelationTest, InactiveLinesNeitherBlockNorGetAnEntry) {
  auto lines = HeadAtFreeLine();
  lines[1].active = false;
  BlockingGraph graph = Quiet();
  graph.BuildDependencyGraph(lines);
  EXPECT_TRUE(graph.BlockersOf(0).empty());
  EXPECT_FALSE(graph.HasEntry(1));
  EXPECT_EQ(graph.EntryOrder(), std::vector<size_t>{0});
}

TEST(BlockingRelationTest, PathStartsAtTheHeadAndStopsAtThePlayAreaLimits) {
  // Head at the origin pointing up, step 0.1: samples 0, 0.1, ... up to just past y = 30.
  auto path = BlockingGraph::SimulateArrowPath({{0, 0}, {0, -1}}, 0.1f);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), Vector2(0, 0));
  EXPECT_NEAR(path.back().y, 30.0f, 0.11f);
  EXPECT_NEAR(static_cast<float>(path.size()), 301.0f, 1.0f);
  // Sideways the |x| > 20 limit ends it.
  auto side = BlockingGraph::SimulateArrowPath({{0, 0}, {-1, 0}}, 0.1f);
  EXPECT_NEAR(side.back().x, 20.0f, 0.11f);
  // One point or none: no path. A step the player cannot use: no path, and no endless loop.
  EXPECT_TRUE(BlockingGraph::SimulateArrowPath({{1, 1}}, 0.1f).empty());
  EXPECT_TRUE(BlockingGraph::SimulateArrowPath({}, 0.1f).empty());
  for (float step : {0.0f, -0.1f, 0.0000001f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    EXPECT_TRUE(BlockingGraph::SimulateArrowPath({{0, 0}, {0, -1}}, step).empty()) << step;
}

TEST(BlockingRelationTest, TheWholeHeightOfATallBoardIsChecked) {
  // On a 60-row board a line on the bottom row pointing up must see a line on row 55: the path
  // runs the full 60 units of the play area's height, not only 50.
  const std::vector<PlanLine> lines = {Line(1, {{4, 1}, {4, 0}}, 10, 60), Line(2, {{5, 55}, {4, 55}, {3, 55}}, 10, 60)};
  BlockingGraph graph = Quiet();
  graph.BuildDependencyGraph(lines);
  EXPECT_EQ(graph.BlockersOf(0), std::vector<size_t>{1});
}

TEST(BlockingRelationTest, LevelLinesSitWhereTheBoardPutsThem) {
  // A 5 x 3 board: columns at -2.5 ... 1.5, rows at -1.5 ... 0.5; index 7 is (2, 1).
  ArrowCore::LevelData level;
  level.XSize = 5;
  level.YSize = 3;
  level.Arrows = {ArrowCore::ArrowData{0, 0, 0, 0, 0, {7, 6}}, ArrowCore::ArrowData{0, 0, 0, 0, 0, {3}}, ArrowCore::ArrowData{0, 0, 0, 0, 0, {14, 9}}};
  auto lines = ArrowCore::PlanLinesFromLevel(level);
  ASSERT_EQ(lines.size(), 2u) << "the one-point line is skipped like the builder skips it";
  EXPECT_EQ(lines[0].id, 1u);
  EXPECT_EQ(lines[0].points, (std::vector<Vector2>{{-0.5f, -0.5f}, {-1.5f, -0.5f}}));
  EXPECT_EQ(lines[1].id, 3u);
  EXPECT_EQ(lines[1].points, (std::vector<Vector2>{{1.5f, 0.5f}, {1.5f, -0.5f}}));
}

TEST(PlanTest, TheFreeLineComesFirst) {
  auto lines = HeadAtFreeLine();
  BlockingGraph graph;
  LogCapture log;
  graph.CalculateOptimalOrder(lines);
  EXPECT_EQ(Plan(graph), (std::vector<size_t>{1, 0}));
  const std::vector<Engine::LogLine> expected = {
      {LogLevel::Info, "[SmartAutoPlayer] 分析箭头依赖关系..."},
      {LogLevel::Info, "[SmartAutoPlayer]   箭头 #1 被 1 个箭头阻挡"},
      {LogLevel::Info, "[SmartAutoPlayer] 找到 1 个可以直接出去的箭头"},
      {LogLevel::Info, "[SmartAutoPlayer] ✓ 找到可行方案，顺序: 2 个箭头"},
      {LogLevel::Info, "[SmartAutoPlayer] ========== 执行顺序 =========="},
      {LogLevel::Info, "[SmartAutoPlayer]   1. 箭头 #2 (长度: 2, 依赖: 0)"},
      {LogLevel::Info, "[SmartAutoPlayer]   2. 箭头 #1 (长度: 2, 依赖: 1)"},
      {LogLevel::Info, "[SmartAutoPlayer] =============================="},
  };
  EXPECT_EQ(log.Lines(), expected);
  EXPECT_TRUE(graph.CanArrowSafelyExit(1, lines));
  EXPECT_FALSE(graph.CanArrowSafelyExit(0, lines));
}

TEST(PlanTest, ATwoLineCycleIsBrokenAtTheShorterLine) {
  auto lines = TwoLineCycle();
  BlockingGraph graph;
  LogCapture log;
  graph.CalculateOptimalOrder(lines);
  EXPECT_EQ(Plan(graph), (std::vector<size_t>{0, 1}));
  const std::vector<Engine::LogLine> expected = {
      {LogLevel::Info, "[SmartAutoPlayer] 分析箭头依赖关系..."},
      {LogLevel::Info, "[SmartAutoPlayer]   箭头 #1 被 1 个箭头阻挡"},
      {LogLevel::Info, "[SmartAutoPlayer]   箭头 #2 被 1 个箭头阻挡"},
      {LogLevel::Info, "[SmartAutoPlayer] 找到 0 个可以直接出去的箭头"},
      {LogLevel::Warning, "[SmartAutoPlayer] ⚠️ 存在循环依赖！只能移出 0/2 个箭头"},
      {LogLevel::Info, "[SmartAutoPlayer] 尝试打破循环依赖..."},
      {LogLevel::Info, "[SmartAutoPlayer] 找到 0 个可以直接出去的箭头"},
      {LogLevel::Warning, "[SmartAutoPlayer] ⚠️ 存在循环依赖！只能移出 0/1 个箭头"},
      {LogLevel::Info, "[SmartAutoPlayer] 尝试打破循环依赖..."},
      {LogLevel::Info, "[SmartAutoPlayer] 找到 0 个可以直接出去的箭头"},
      {LogLevel::Info, "[SmartAutoPlayer] ✓ 找到可行方案，顺序: 2 个箭头"},
      {LogLevel::Info, "[SmartAutoPlayer] ========== 执行顺序 =========="},
      {LogLevel::Info, "[SmartAutoPlayer]   1. 箭头 #1 (长度: 2, 依赖: 1)"},
      {LogLevel::Info, "[SmartAutoPlayer]   2. 箭头 #2 (长度: 3, 依赖: 1)"},
      {LogLevel::Info, "[SmartAutoPlayer] =============================="},
  };
  EXPECT_EQ(log.Lines(), expected);
  // The breaker still has its blocker, so its tap is refused.
  EXPECT_FALSE(graph.CanArrowSafelyExit(0, lines));
}

TEST(PlanTest, AThreeLineCycleTakesTheFewestBlockersThenTheShortestThenTheEarliest) {
  auto lines = ThreeLineCycle();
  BlockingGraph graph = Quiet();
  graph.CalculateOptimalOrder(lines);
  // All have one blocker; B and C have two points, B comes first; then C before the long A.
  EXPECT_EQ(Plan(graph), (std::vector<size_t>{1, 2, 0}));
  EXPECT_EQ(graph.FindCycleBreaker(lines, {0, 2}), std::optional<size_t>{2});
  EXPECT_EQ(graph.FindCycleBreaker(lines, {}), std::nullopt);
}

TEST(PlanTest, AFreedChainIsOrderedBeforeACycle) {
  // Line 0 is free, line 1 waits for 0, lines 2 and 3 face each other.
  std::vector<PlanLine> lines = {Line(1, {{6, 6}, {5, 6}}), Line(2, {{4, 6}, {3, 6}}), Line(3, {{1, 2}, {0, 2}}),
                                 Line(4, {{3, 2}, {4, 2}, {4, 3}})};
  BlockingGraph graph = Quiet();
  graph.CalculateOptimalOrder(lines);
  EXPECT_EQ(Plan(graph), (std::vector<size_t>{0, 1, 2, 3}));
}

TEST(PlanTest, TappedAndGoneBlockersDoNotCount) {
  auto lines = HeadAtFreeLine();
  BlockingGraph graph = Quiet();
  lines[1].clicked = true;  // sliding out already
  EXPECT_TRUE(graph.CanArrowSafelyExit(0, lines));
  lines[1].clicked = false;
  lines[1].active = false;
  EXPECT_TRUE(graph.CanArrowSafelyExit(0, lines));
  lines[0].active = false;
  EXPECT_FALSE(graph.CanArrowSafelyExit(0, lines)) << "a line that is gone cannot be tapped";
}

TEST(PlanTest, GreedySelectionTakesFewestBlockersAndEmptiesTheSets) {
  auto lines = ThreeLineCycle();
  BlockingGraph graph = Quiet();
  graph.BuildDependencyGraph(lines);
  // Scores 1006, 1002, 1002: B; then A is free (6) before C (1002).
  EXPECT_EQ(graph.GreedySelection(lines), (std::vector<size_t>{1, 0, 2}));
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(graph.BlockersOf(i).empty());
}

TEST(PlanTest, WithNoActiveLineTheGreedyFallBackIsUsed) {
  auto lines = HeadAtFreeLine();
  for (auto& l : lines) l.active = false;
  BlockingGraph graph;
  graph.optimalOrder = {0, 1};
  LogCapture log;
  graph.CalculateOptimalOrder(lines);
  EXPECT_TRUE(graph.optimalOrder.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SmartAutoPlayer] ⚠️ 无法找到完整方案，使用贪心策略"));
}

TEST(PlanTest, MessagesFollowTheSwitches) {
  auto lines = HeadAtFreeLine();
  {
    BlockingGraph graph;
    graph.settings.showDependencies = false;
    LogCapture log;
    graph.CalculateOptimalOrder(lines);
    const std::vector<Engine::LogLine> expected = {
        {LogLevel::Info, "[SmartAutoPlayer] 分析箭头依赖关系..."},
        {LogLevel::Info, "[SmartAutoPlayer] 找到 1 个可以直接出去的箭头"},
        {LogLevel::Info, "[SmartAutoPlayer] ✓ 找到可行方案，顺序: 2 个箭头"},
    };
    EXPECT_EQ(log.Lines(), expected);
  }
  {
    BlockingGraph graph = Quiet();
    LogCapture log;
    graph.CalculateOptimalOrder(TwoLineCycle());
    EXPECT_TRUE(log.Lines().empty());
  }
}

// Generated boards: the plan lists every line once, never meets a cycle, and puts every line
// after all of its blockers; and every blocker of a line was created after it.
TEST(PlanTest, GeneratedBoardsClearInPlanOrder) {
  struct Case {
    int32_t width, height;
    uint32_t seed;
  };
  for (const Case& c : std::vector<Case>{{6, 8, 1}, {12, 20, 2}, {30, 60, 3}, {17, 9, 4}}) {
    ArrowCore::GeneratorSettings settings;
    settings.width = c.width;
    settings.height = c.height;
    Engine::LogCapture quiet;
    auto board = ArrowCore::GenerateBoardFromSeed(settings, c.seed);
    ASSERT_TRUE(board.level);
    auto lines = ArrowCore::PlanLinesFromLevel(*board.level);
    BlockingGraph graph;
    graph.settings.showDependencies = false;
    quiet.Clear();
    graph.CalculateOptimalOrder(lines);
    EXPECT_EQ(quiet.Count(LogLevel::Warning), 0u) << c.width << "x" << c.height;
    std::vector<size_t> plan = Plan(graph);
    ASSERT_EQ(plan.size(), lines.size());
    std::vector<size_t> position(lines.size());
    for (size_t k = 0; k < plan.size(); ++k) position[plan[k]] = k;
    for (size_t i = 0; i < lines.size(); ++i)
      for (size_t b : graph.BlockersOf(i)) {
        EXPECT_LT(position[b], position[i]);
        EXPECT_GT(b, i) << "a blocker was created before the line it blocks";
      }
  }
}

TEST(PlanTest, TheBoxFilterGivesTheSameRelationAsTheFullComparison) {
  // Generated boards, plus lines off the grid at odd angles.
  std::vector<std::vector<PlanLine>> boards;
  for (uint32_t seed = 10; seed < 14; ++seed) {
    ArrowCore::GeneratorSettings settings;
    settings.width = 9 + static_cast<int32_t>(seed);
    settings.height = 15 + static_cast<int32_t>(seed);
    Engine::LogCapture quiet;
    boards.push_back(ArrowCore::PlanLinesFromLevel(*ArrowCore::GenerateBoardFromSeed(settings, seed).level));
  }
  Engine::Random::InitState(99);
  std::vector<PlanLine> odd;
  for (uint64_t id = 1; id <= 60; ++id) {
    PlanLine line;
    line.id = id;
    for (uint64_t k = 0; k < 1 + (id % 4); ++k) line.points.push_back({Engine::Random::Range(-14.0f, 14.0f), Engine::Random::Range(-29.0f, 29.0f)});
    odd.push_back(line);
  }
  boards.push_back(odd);
  for (const auto& lines : boards) {
    BlockingGraph fast = Quiet(), full = Quiet();
    full.settings.exhaustive = true;
    fast.CalculateOptimalOrder(lines);
    full.CalculateOptimalOrder(lines);
    EXPECT_EQ(fast.EntryOrder(), full.EntryOrder());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(fast.BlockersOf(i), full.BlockersOf(i)) << i;
    EXPECT_EQ(Plan(fast), Plan(full));
  }
}

}  // namespace
