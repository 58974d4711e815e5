// The proof that unspool-levels verify runs, over the 1000 shipped levels, on one process and on
// one worker process per processor (the tool's worker pool, the same split the tool makes).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ArrowCore/ArrowGeneratorPack.h"
#include "ArrowCore/ArrowGeneratorProof.h"
#include "ArrowCore/AutoPlayerRun.h"
#include "Engine/assets/AssetRoot.h"
#include "Engine/core/Log.h"
#include "WorkerPool.h"

namespace {

// Times the static check and headless play of each level, and reports how many pass both. The
// texts are read before the timed loop, so disk access is not measured.
void VerifyShippedPack(benchmark::State& state) {
  Engine::Log::SetConsoleEnabled(false);
  const auto root = Engine::ResolveAssetRoot("");
  std::vector<std::string> texts;
  for (int32_t level = 1; level <= 1000; ++level) {
    std::ifstream in(root / ArrowCore::LevelPack::PathForLevel(level), std::ios::binary);
    // A file that cannot be opened still adds an empty text, which keeps index i matched to level
    // i + 1.
    texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  LevelsTool::WorkerPoolOptions pool;
  pool.jobs = state.range(0) == 0 ? LevelsTool::DefaultJobs() : static_cast<int>(state.range(0));
  std::unique_ptr<ArrowCore::AutoPlaySession> session;
  // The job below plays through this pointer, so a worker has to run this hook before its first
  // level. The session is then reused from level to level.
  pool.startWorker = [&] { session = std::make_unique<ArrowCore::AutoPlaySession>(); };
  pool.stopWorker = [&] { session.reset(); };
  int passed = 0;
  for (auto _ : state) {
    // Starts over in each iteration, so the counter shows the last pass and not a sum.
    passed = 0;
    LevelsTool::RunOnWorkers(
        static_cast<int64_t>(texts.size()), pool,
        [&](int64_t i) -> std::string {
          ArrowCore::StaticCheck check = ArrowCore::CheckLevelText(texts[static_cast<size_t>(i)]);
          // Must come before the play, which dereferences the checked level.
          if (!check.ok()) return "fail";
          auto play = session->PlayRecord(*check.level, static_cast<int>(i) + 1);
          // Winning is not enough: a run with even one collision counts as a failure.
          return play.won && play.collisions == 0 ? "ok" : "fail";
        },
        [&](int64_t, const std::string& verdict) {
          passed += verdict == "ok";
          return true;
        },
        [](int64_t, const std::string&) { return std::string("lost"); });
  }
  state.counters["passed"] = passed;
  state.SetLabel(std::to_string(pool.jobs) + " worker(s)");
}
// 0: one worker per processor.
BENCHMARK(VerifyShippedPack)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
