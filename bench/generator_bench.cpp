// Generator and automatic player timings:
//   - one 30 x 60 board, with the searches reused (what the tool runs) and every search redone;
//   - a plan for a 300-line board, with the box filter and with every sample against every segment;
//   - one level past the pack, built and proven as the game builds it;
//   - 100 levels of the pack played headless by the automatic player, with the game time played
//     per second of real time.
#include <benchmark/benchmark.h>

#include "ArrowCore/ArrowGeneratorBoard.h"
#include "ArrowCore/ArrowGeneratorPack.h"
#include "ArrowCore/AutoPlayerRun.h"
#include "ArrowCore/BlockingGraph.h"
#include "Engine/core/Log.h"

namespace {

void GenerateFullBoard(benchmark::State& state) {
  Engine::Log::SetConsoleEnabled(false);
  ArrowCore::GeneratorSettings settings;
  settings.width = 30;
  settings.height = 60;
  const bool reuse = state.range(0) != 0;
  size_t lines = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    auto board = ArrowCore::GenerateBoardFromSeed(settings, seed++, reuse);
    lines = board.level->Arrows.size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.SetLabel(reuse ? "searches reused" : "every search redone");
}
BENCHMARK(GenerateFullBoard)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A 30 x 60 board of short lines (about 400), cut to its first 300 (a part of a generated board can be
// cleared too: every blocker of a line was made after it).
std::vector<ArrowCore::PlanLine> ThreeHundredLines() {
  ArrowCore::GeneratorSettings settings;
  settings.width = 30;
  settings.height = 60;
  settings.lengthConfigs.reset();
  settings.maxLineLength = 3;
  auto board = ArrowCore::GenerateBoardFromSeed(settings, 7);
  auto lines = ArrowCore::PlanLinesFromLevel(*board.level);
  if (lines.size() > 300) lines.resize(300);
  return lines;
}

void PlanThreeHundredLines(benchmark::State& state) {
  Engine::Log::SetConsoleEnabled(false);
  const auto lines = ThreeHundredLines();
  ArrowCore::BlockingGraph graph;
  graph.settings.showDebugLog = false;
  graph.settings.exhaustive = state.range(0) != 0;
  for (auto _ : state) {
    graph.CalculateOptimalOrder(lines);
    benchmark::DoNotOptimize(graph.optimalOrder.size());
  }
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["planned"] = static_cast<double>(graph.optimalOrder.size());
  state.SetLabel(graph.settings.exhaustive ? "every sample against every segment" : "cell map");
}
BENCHMARK(PlanThreeHundredLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One level past the pack as the game builds it ahead of play: a 30 x 60 board from the level's
// number, checked, and its plan followed until an attempt passes.
void BuildLevelPastThePack(benchmark::State& state) {
  Engine::Log::SetConsoleEnabled(false);
  const int32_t level = static_cast<int32_t>(state.range(0));
  size_t lines = 0;
  for (auto _ : state) {
    ArrowCore::LevelPack::ProvenLevel made = ArrowCore::LevelPack::MakeProvenLevel(level);
    lines = made.board.level ? made.board.level->Arrows.size() : 0;
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BuildLevelPastThePack)->Arg(1001)->Arg(5000)->Arg(99999)->Unit(benchmark::kMillisecond);

// Levels first..first+99 of the pack, played one after the other in one headless session.
void AutoplayHundredLevels(benchmark::State& state) {
  Engine::Log::SetConsoleEnabled(false);
  const int first = static_cast<int>(state.range(0));
  std::vector<ArrowCore::LevelData> levels;
  for (int level = first; level < first + 100; ++level) levels.push_back(*ArrowCore::LevelPack::MakeLevel(level, 0).level);
  long long frames = 0;
  int won = 0;
  for (auto _ : state) {
    ArrowCore::AutoPlaySession session;
    frames = 0;
    won = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
      auto result = session.PlayRecord(levels[i], first + static_cast<int>(i));
      frames += result.frames;
      won += result.won ? 1 : 0;
    }
  }
  const double gameSeconds = static_cast<double>(frames) / 60.0;
  state.counters["won"] = won;
  state.counters["game_seconds"] = gameSeconds;
  // Game seconds played per real second (the time of one iteration).
  state.counters["times_real_time"] = benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel("levels " + std::to_string(first) + "-" + std::to_string(first + 99));
}
BENCHMARK(AutoplayHundredLevels)->Arg(1)->Arg(901)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
