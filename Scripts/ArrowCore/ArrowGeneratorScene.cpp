// The board builder's random generation: LineGenerator's members that run the generator on the
// builder's own grid and turn each grown line into a line object.
#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/ArrowGenerator.h"
#include "ArrowCore/BoardLimits.h"
#include "ArrowCore/LineGenerator.h"
#include "Engine/core/Log.h"

namespace ArrowCore {

LineGrowth LineGenerator::Growth() {
  return LineGrowth(_occupiedPoints, _blockedPoints ? &*_blockedPoints : nullptr, width, height, maxLineLength,
                    [this](const std::vector<GridPoint>& cells) { CreateLineObject(cells); });
}

void LineGenerator::GenerateLines() {
  if (std::string refusal = CheckGeneratorSettings(lengthConfigs, maxLineLength); !refusal.empty()) {
    Engine::Log::Error("[LineGenerator] cannot generate: " + refusal);
    return;
  }
  _arrowLengthStats.clear();
  LineGrowth growth = Growth();
  RunGeneration(growth, lengthConfigs, maxLineLength);
  PrintArrowStats();
}

std::string LineGenerator::GetArrowStatsString() const { return ArrowLengthStatsText(_arrowLengthStats); }

void LineGenerator::RegenerateArrows() {
  Engine::Log::Info("[LineGenerator] 重新生成箭头");
  // Settings that cannot work are refused before anything is cleared.
  std::string refusal = BoardLimits::CheckBoardSize(width, height);
  if (refusal.empty()) refusal = CheckGeneratorSettings(lengthConfigs, maxLineLength);
  if (!refusal.empty()) {
    Engine::Log::Error("[LineGenerator] cannot generate: " + refusal);
    return;
  }
  ClearAllArrows();
  _arrowLengthStats.clear();
  if (!_lineMaterialReady) Init();
  InitializeGrid();
  if (showGridPoints) {
    DestroyGridPoints();
    ShowGridPoints();
  }
  GenerateLines();
  // Level play receives the builder's own grid, as after a level build.
  if (auto* game = board.Get()) game->SetGridData(_occupiedPoints, width, height);
}

}  // namespace ArrowCore
