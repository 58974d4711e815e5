// Level files: the text of Levels<N>/Level<M>.json read by LevelData::FromJson and built into a
// board by the game's own board builder (LineGenerator::ImportFromFetchables) in the board scene
// that the game, the headless player and the play tests use.
//
// Properties: a refused text says why; an accepted level keeps every bound of the board and
// writes (ToJson) a text that reads back to the same record; the board builds; every line it
// builds has at least two points, all inside the play area and on the cells it marks occupied;
// no two lines share a cell; the occupancy grid holds exactly the cells of the lines (and of
// one-point lines, which build nothing but keep their cell); the camera frames the board with
// finite values; clearing the board (as a restart does) leaves no object behind; log lines stay
// plain.
//
// One runtime and board scene serve the whole process; after each input the board is cleared
// (ArrowGameManager::ClearGame, as a restart does) and a frame run so that its objects are really
// destroyed.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BoardGrid.h"
#include "ArrowCore/BoardLimits.h"
#include "ArrowCore/BoardScene.h"
#include "ArrowCore/CameraController.h"
#include "ArrowCore/LineController.h"
#include "ArrowCore/LineGenerator.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "ArrowCore/LevelData.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Camera.h"
#include "FuzzCheck.h"

namespace {
using namespace ArrowCore;

struct Board {
  Board() {
    Core::Mgr::EventMgr::Create();
    Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
    BoardSceneOptions options;
    options.enableGenerateAnimation = false;
    scene = BuildBoardScene(runtime, options);
    scene.generator->Init();
  }
  Engine::Runtime runtime;
  BoardScene scene;
};

void CheckBuilt(const LevelData& level, Board& board) {
  LineGenerator& generator = *board.scene.generator;
  FUZZ_CHECK(generator.ImportFromFetchables(level), "an accepted level was not built");
  FUZZ_CHECK(generator.GetWidth() == level.XSize && generator.GetHeight() == level.YSize);
  const auto& lines = board.scene.game->GetAllLines();
  FUZZ_CHECK(lines.size() <= level.Arrows.size(), "more lines built than the level lists");

  BoolGrid seen(level.XSize, level.YSize);
  int32_t cells = 0;
  for (const LineController* line : lines) {
    FUZZ_CHECK(line->points.size() >= 2, "a line of fewer than two points was built");
    for (Engine::Vector2 world : line->points) {
      FUZZ_CHECK(std::fabs(world.x) <= BoardLimits::PlayHalfWidth && std::fabs(world.y) <= BoardLimits::PlayHalfHeight,
                 "a line point lies outside the play area");
      GridPoint cell = WorldToCell(world, level.XSize, level.YSize);
      FUZZ_CHECK(generator.GetOccupiedGrid().Get(cell), "a line point is on a cell not marked occupied");
      FUZZ_CHECK(!seen.Get(cell), "two lines (or one line twice) on one cell");
      seen.Set(cell);
      ++cells;
    }
  }
  // A one-point line builds nothing but keeps its cell marked (when no earlier line covers it).
  for (const ArrowData& arrow : level.Arrows)
    if (arrow.Indices.size() == 1)
      if (GridPoint p = IndexToPoint(arrow.Indices[0], level.XSize); !seen.Get(p)) {
        seen.Set(p);
        ++cells;
      }
  FUZZ_CHECK(generator.GetOccupiedGrid().CountSet() == cells, "the occupancy grid marks cells no line covers");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::QuietPlainLog();
  static Board* board = new Board();  // lives until the process ends, as the game's board does
  std::string_view text(reinterpret_cast<const char*>(data), size);
  LevelParse parse = LevelData::FromJson(text);
  if (!parse) {
    FUZZ_CHECK(!parse.error.empty(), "a refused level gives no reason");
    return 0;
  }
  const LevelData& level = *parse.level;
  FUZZ_CHECK(BoardLimits::CheckBoardSize(level.XSize, level.YSize).empty(), "board size out of bounds");
  FUZZ_CHECK(level.Arrows.size() <= static_cast<size_t>(BoardLimits::MaxArrows), "too many lines accepted");

  std::string written = level.ToJson();
  LevelParse again = LevelData::FromJson(written);
  FUZZ_CHECK(again && *again.level == level, "the level does not read back what it wrote: " + again.error);

  const size_t before = board->runtime.ObjectCount();
  CheckBuilt(level, *board);
  // The camera frames the board, as level play does after the build; a frame lets it settle.
  board->scene.cameraController->CalculateAndSetBounds(&level);
  board->runtime.Tick();
  Engine::Vector3 eye = board->scene.camera->sceneObject()->Position();
  FUZZ_CHECK(std::isfinite(eye.x) && std::isfinite(eye.y) && std::isfinite(board->scene.camera->orthographicSize) &&
                 board->scene.camera->orthographicSize > 0,
             "the camera lost the board");
  board->scene.game->ClearGame();
  board->runtime.Tick();
  FUZZ_CHECK(board->runtime.ObjectCount() == before,
             "clearing the board left " + std::to_string(board->runtime.ObjectCount() - before) + " objects behind");
  return 0;
}
