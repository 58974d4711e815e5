// Per-frame cost of level play on the largest board: 30 x 60 points, 300 lines of six points
// (ten to a column, all pointing up), with 10 of them moving. One benchmark iteration is one
// headless frame of the runtime: camera, every line's tap test and step, collision tests of the
// moving heads against all other lines, picture reveal, routines. No drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BoardScene.h"
#include "ArrowCore/LineController.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Editors/LevelData.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Game/Mgr/LevelMgr.h"

namespace {

constexpr int kWidth = 30, kHeight = 60, kPerColumn = 10, kLength = 6;

std::shared_ptr<ArrowCore::LevelData> FullBoard() {
  auto level = std::make_shared<ArrowCore::LevelData>();
  level->XSize = kWidth;
  level->YSize = kHeight;
  for (int x = 0; x < kWidth; ++x)
    for (int k = 0; k < kPerColumn; ++k) {
      ArrowCore::ArrowData arrow;
      for (int y = (k + 1) * kLength - 1; y >= k * kLength; --y) arrow.Indices.push_back(y * kWidth + x);
      level->Arrows.push_back(arrow);
    }
  return level;
}

class Board {
public:
  explicit Board(int moving) : _moving(moving) {
    Engine::Log::SetConsoleEnabled(false);
    Core::Mgr::EventMgr::Create();
    Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
    Game::Mgr::LevelMgr::Create()->preLoadLevels[1] = FullBoard();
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

BENCHMARK(BM_BoardFrame)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);
