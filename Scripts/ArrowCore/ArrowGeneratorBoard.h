#pragma once
// The generator on a bare board, without a scene: what the level tool writes. It runs the same
// GenerateLines as the board builder, on an empty grid of the asked size, and returns the lines
// as a level record in creation order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ArrowCore/ArrowGenerator.h"
#include "ArrowCore/LevelData.h"

namespace ArrowCore {

// The board builder's default rows: one row (5, 3, 0, 10).
std::vector<LengthConfig> DefaultLengthConfigs();

struct GeneratorSettings {
  int32_t width = 20;
  int32_t height = 20;
  // Absent: no configured phase.
  std::optional<std::vector<LengthConfig>> lengthConfigs = DefaultLengthConfigs();
  int32_t maxLineLength = 20;
  bool operator==(const GeneratorSettings&) const = default;
};

struct GeneratedBoard {
  std::optional<LevelData> level;  // none when the settings were refused
  std::string error;               // why, as a sentence
  ArrowLengthTally tally;
  GenerateSummary summary;
  // Rows of the configured phase that got fewer lines than asked, as sentences ("length 9: 1 of 3
  // placed"); the board is still made.
  std::vector<std::string> shortfalls;
};

// Why these settings cannot make a board (size outside 1..30 x 1..60, rows out of limits);
// empty when they can.
std::string CheckSettings(const GeneratorSettings& settings);

// Runs the generator on an empty board with the random source as it stands (it is not seeded
// here). `reuseSearches` as in LineGrowth::SetReuseSearches.
GeneratedBoard GenerateBoard(const GeneratorSettings& settings, bool reuseSearches = true);
// Seeds the random source with `seed`, then GenerateBoard.
GeneratedBoard GenerateBoardFromSeed(const GeneratorSettings& settings, uint32_t seed, bool reuseSearches = true);

// The arrow record of a line given as grid points head first: Indices row-major, BendCount the
// bends, X/Y the head cell and Dx/Dy the head direction.
ArrowData ArrowFromCells(const std::vector<GridPoint>& cells, int32_t width);

// Reads a lengths file. Either an array of rows or an object
//   {"maxLineLength": 20, "lengthConfigs": [{"length": 8, "count": 2, "minTurns": 1, "maxSegmentLength": 4}, ...]}
// Missing row fields take the defaults (5, 3, 0, 10); "lengthConfigs": null means no configured
// phase. Unknown keys are refused, so a misspelt field is not silently ignored.
struct GeneratorConfigParse {
  std::optional<std::vector<LengthConfig>> lengthConfigs;
  std::optional<int32_t> maxLineLength;
  std::string error;  // empty on success
};
GeneratorConfigParse ParseGeneratorConfig(std::string_view json);

}  // namespace ArrowCore
