#pragma once
// What the level editor does with a board, without the screen: random lines within the cells
// left free, the check that a board can be cleared, and writing a level file where the level store
// looks for it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ArrowCore/BoardGrid.h"
#include "ArrowCore/LengthConfig.h"
#include "ArrowCore/LevelData.h"

namespace ArrowCore {

struct EditorGeneration {
  std::optional<LevelData> level;  // none when the settings were refused
  std::string error;
};

// Fills a width x height board with the generator's lines, never on a cell `blocked` marks (a
// width x height grid, or empty for none). The random source is used as it stands.
EditorGeneration GenerateWithinFreeCells(const BoolGrid& blocked, int32_t width, int32_t height,
                                         const std::vector<LengthConfig>& rows, int32_t maxLineLength);

// Empty when the automatic player's plan clears the board: the level passes the shipping checks
// (lines of two points or more, no shared cells, no blocking cycle) and, taking the lines in the
// order of the plan, every line's way out is free of the lines still on the board. Otherwise why
// not, as a sentence.
std::string CheckClearable(const LevelData& level);

// The file of level number `level` under the asset root: root / LevelMgr::GetLevelPath(level).
std::filesystem::path LevelFilePath(const std::filesystem::path& assetRoot, int level);

enum class SaveOutcome { Saved, Exists, Failed };
struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Failed;
  std::filesystem::path file;
  std::string error;
};
// Writes `level` as level number `level` (its folder made when missing). An existing file is left
// alone (Exists) unless `overwrite`. The text goes to a temporary file first and is then renamed,
// so a failed write never leaves half a level behind.
SaveResult SaveLevelFile(const std::filesystem::path& assetRoot, int levelNumber, const LevelData& level, bool overwrite);

}  // namespace ArrowCore
