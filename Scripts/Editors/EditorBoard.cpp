/*
 * Generates a board from length rows, tests a board by replaying the automatic player's plan, and
 * stores a board as JSON under the level store's path. The functions share no state and do not
 * call one another's checks: saving does not ask whether the level can be cleared, so a caller
 * that wants this calls CheckClearable first. Refusals come back as text or as an outcome in the
 * return value.
 */
#include "Editors/EditorBoard.h"

#include <system_error>

#include "ArrowCore/ArrowGenerator.h"
#include "ArrowCore/ArrowGeneratorBoard.h"
#include "ArrowCore/ArrowGeneratorProof.h"
#include "ArrowCore/BlockingGraph.h"
#include "ArrowCore/BoardLimits.h"
#include "ArrowCore/LineGrowth.h"
#include "Engine/core/AtomicFile.h"
#include "ArrowCore/LevelMgr.h"

namespace ArrowCore {

EditorGeneration GenerateWithinFreeCells(const BoolGrid& blocked, int32_t width, int32_t height,
                                         const std::vector<LengthConfig>& rows, int32_t maxLineLength) {
  EditorGeneration out;
  if (std::string why = BoardLimits::CheckBoardSize(width, height); !why.empty()) {
    out.error = why;
    return out;
  }
  // An empty grid passes whatever the board's size, and is handed on below as a null pointer,
  // meaning that nothing is blocked.
  if (!blocked.Empty() && (blocked.Width() != width || blocked.Height() != height)) {
    out.error = "the painted grid is not the size of the board";
    return out;
  }
  std::optional<std::vector<LengthConfig>> configs = rows;
  if (std::string why = CheckGeneratorSettings(configs, maxLineLength); !why.empty()) {
    out.error = why;
    return out;
  }
  // Blocked cells start occupied, as the board builder's InitializeGrid leaves them.
  BoolGrid occupied(width, height);
  for (int32_t x = 0; x < width; ++x)
    for (int32_t y = 0; y < height; ++y)
      if (blocked.Get(x, y)) occupied.Set(x, y);
  LevelData level;
  level.XSize = width;
  level.YSize = height;
  ArrowLengthTally tally;
  // The callback writes to `level` and `tally` by reference, so both must outlive `growth`, and
  // `level` may be moved out only once GenerateLines has returned. GenerateLines gets the same
  // tally, so it sees each recorded line counted.
  LineGrowth growth(occupied, blocked.Empty() ? nullptr : &blocked, width, height, maxLineLength,
                    [&](const std::vector<GridPoint>& cells) {
                      level.Arrows.push_back(ArrowFromCells(cells, width));
                      tally.RecordArrowLength(static_cast<int32_t>(cells.size()));
                    });
  GenerateLines(growth, configs, maxLineLength, tally, blocked.Empty() ? nullptr : &blocked);
  out.level = std::move(level);
  return out;
}

std::string CheckClearable(const LevelData& level) {
  std::vector<std::string> problems = CheckLevelRecord(level);
  if (!problems.empty()) return problems.front();
  if (level.Arrows.empty()) return "the board has no lines";
  std::vector<PlanLine> lines = PlanLinesFromLevel(level);
  BlockingGraph graph;
  graph.settings.showDebugLog = false;
  graph.settings.showDependencies = false;
  graph.CalculateOptimalOrder(lines);
  std::deque<size_t> order = graph.optimalOrder;
  // The loop below looks only at lines the plan names, so a plan that leaves some out would
  // otherwise pass.
  if (order.size() != lines.size()) return "the automatic player's plan does not take every line";
  for (size_t index : order) {
    if (!graph.CanArrowSafelyExit(index, lines))
      return "line #" + std::to_string(lines[index].id) + " is still blocked when the automatic player's plan reaches it";
    lines[index].active = false;  // it has left the board
  }
  return {};
}

std::filesystem::path LevelFilePath(const std::filesystem::path& assetRoot, int level) {
  return assetRoot / Game::Mgr::LevelMgr::GetLevelPath(level);
}

SaveResult SaveLevelFile(const std::filesystem::path& assetRoot, int levelNumber, const LevelData& level, bool overwrite) {
  SaveResult result;
  result.file = LevelFilePath(assetRoot, levelNumber);
  std::error_code ec;
  // The error code form does not throw: a lookup that fails counts as no file, and the write is
  // then tried.
  if (std::filesystem::exists(result.file, ec) && !overwrite) {
    result.outcome = SaveOutcome::Exists;
    return result;
  }
  // The outcome is still its initial Failed here, so a failed write needs only the error text.
  if (!Engine::WriteFileAtomically(result.file, level.ToJson() + "\n", &result.error)) return result;
  result.outcome = SaveOutcome::Saved;
  return result;
}

}  // namespace ArrowCore
