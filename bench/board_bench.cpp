// Per-frame cost of level play on the largest board: 30 x 60 points, 300 lines of six points
// (ten to a column, all pointing up), with 0, 10 or 20 of them moving. One benchmark iteration is one
// headless frame of the runtime: camera, every line's tap test and step, collision tests of the
// moving heads against all other lines, picture reveal, routines. No drawing. BM_HeadMoveTest
// times one head's collision test alone, by cell and by scanning every line.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BoardScene.h"
#include "ArrowCore/LineController.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "ArrowCore/LevelData.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "ArrowCore/LevelMgr.h"

namespace {

constexpr int kWidth = 30, kHeight = 60, kPerColumn = 10, kLength = 6;

// `perColumn` lines of six points in each column, from the bottom up.
std::shared_ptr<ArrowCore::LevelData> FullBoard(int perColumn = kPerColumn) {
  auto level = std::make_shared<ArrowCore::LevelData>();
  level->XSize = kWidth;
  level->YSize = kHeight;
  for (int x = 0; x < kWidth; ++x)
    for (int k = 0; k < perColumn; ++k) {
      ArrowCore::ArrowData arrow;
      for (int y = (k + 1) * kLength - 1; y >= k * kLength; --y) arrow.Indices.push_back(y * kWidth + x);
      level->Arrows.push_back(arrow);
    }
  return level;
}

class Board {
public:
  explicit Board(int moving, int perColumn = kPerColumn) : _moving(moving) {
    Engine::Log::SetConsoleEnabled(false);
    Core::Mgr::EventMgr::Create();
    Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
    Game::Mgr::LevelMgr::Create()->preLoadLevels[1] = FullBoard(perColumn);
    ArrowCore::BoardSceneOptions options;
    options.enableGenerateAnimation = false;
    _scene = ArrowCore::BuildBoardScene(_runtime, options);
    _scene.game->Init(_scene.hearts, nullptr, 1, _scene.slider);
    _runtime.RunFrames(2);
    StartMoves();
  }
  ~Board() { Core::Mgr::EventMgr::Terminate(); }

  int Moving() const {
    int n = 0;
    for (auto* line : _scene.game->GetAllLines()) n += line->isClicked ? 1 : 0;
    return n;
  }
  size_t Lines() const { return _scene.game->GetAllLines().size(); }
  // The top line of the first `moving` columns starts to slide up, slowly, so that it keeps
  // moving (and being tested against every other line) for a long stretch of frames.
  void StartMoves() {
    if (Lines() < 300) {
      _scene.game->RestartGame();
      _runtime.RunFrames(2);
    }
    int started = 0;
    for (auto* line : _scene.game->GetAllLines()) {
      if (started >= _moving) break;
      if (line->points.empty() || line->points[0].y < static_cast<float>(kHeight) * 0.5f - 1.5f) continue;  // top row heads only
      line->moveSpeedMultiplier = 0.01f;
      _scene.game->TapAt(line->points[0]);
      ++started;
    }
  }
  void Frame() { _runtime.Tick(); }
  const std::vector<ArrowCore::LineController*>& AllLines() const { return _scene.game->GetAllLines(); }

private:
  int _moving;
  Engine::Runtime _runtime;
  ArrowCore::BoardScene _scene;
};

void BM_BoardFrame(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (board.Moving() < state.range(0)) {
      state.PauseTiming();
      board.StartMoves();
      state.ResumeTiming();
    }
    board.Frame();
  }
  state.counters["lines"] = static_cast<double>(board.Lines());
  state.counters["moving"] = board.Moving();
}

}  // namespace

BENCHMARK(BM_BoardFrame)->Arg(0)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

namespace {

// One head's collision test for one frame's move, on a board of 30 columns of 2, 5 or 10 lines
// (60, 150 or 300 lines standing): the move runs up past the side of a line in the middle of the
// board, touching nothing, so every candidate is looked at. range(1) = 1 compares the move with
// every segment of every line (the scan), 0 looks the lines up by cell.
void BM_HeadMoveTest(benchmark::State& state) {
  Board board(0, static_cast<int>(state.range(0)));
  auto& lines = board.AllLines();
  ArrowCore::LineController* mover = lines.at(lines.size() / 2);
  const Engine::Vector2 from = mover->points.back() + Engine::Vector2{0.5f, 0}, to = from + Engine::Vector2{0, 0.5f};
  const bool scan = state.range(1) != 0;
  int hits = 0;
  for (auto _ : state) {
    ArrowCore::LineController* hit = nullptr;
    bool touched = scan ? mover->ScanCollisionAlongPath(from, to, &hit) : mover->CheckCollisionAlongPath(from, to, &hit);
    hits += touched ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  if (hits) state.SkipWithError("the move was meant to touch nothing");
  state.counters["lines"] = static_cast<double>(lines.size());
  state.SetLabel(scan ? "every segment" : "cell map");
}

}  // namespace

BENCHMARK(BM_HeadMoveTest)->ArgsProduct({{2, 5, 10}, {0, 1}})->Unit(benchmark::kNanosecond);
