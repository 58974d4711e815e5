#pragma once
// The random arrow generator: a configured phase that asks for a number of lines of each given
// length, then a fill phase that keeps adding shorter lines wherever room remains, and the tally
// of line lengths with its reports.
//
// The board builder runs it on its own grid (LineGenerator::RegenerateArrows); the level tool
// runs it on a bare grid (GenerateBoard in ArrowGeneratorBoard.h). Both go through GenerateLines
// below, so one seed on one board size gives the same lines in the game and in the tool.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ArrowCore/BoardGrid.h"
#include "ArrowCore/LengthConfig.h"
#include "ArrowCore/LineGrowth.h"

namespace ArrowCore {

// Line length (cells) -> number of lines of that length.
using ArrowLengthStats = std::map<int32_t, int32_t>;

// The log report of a tally (info lines): each length, the totals, the cells available
// (width x height minus `blockedCells`) and the fill rate with one decimal.
void PrintArrowLengthStats(const ArrowLengthStats& stats, int32_t width, int32_t height, int64_t blockedCells);
// The text report: "长度{0}: {1}个" per length, "---", the total lines and cells, each line ending
// in a line break.
std::string ArrowLengthStatsText(const ArrowLengthStats& stats);

// The tally of the board generated without a scene (the board builder keeps its own map).
class ArrowLengthTally {
public:
  void Clear() { _stats.clear(); }
  void RecordArrowLength(int32_t length) { ++_stats[length]; }
  // A copy: changing it leaves the tally alone.
  ArrowLengthStats GetArrowLengthStats() const { return _stats; }
  int32_t TotalLines() const;
  int64_t TotalCells() const;
  // The log report (info lines). Available cells are width x height minus the blocked ones.
  void PrintArrowStats(int32_t width, int32_t height, const BoolGrid* blocked) const {
    PrintArrowLengthStats(_stats, width, height, blocked ? blocked->CountSet() : 0);
  }
  std::string GetArrowStatsString() const { return ArrowLengthStatsText(_stats); }

private:
  ArrowLengthStats _stats;
};

// Limits of the fill phase.
inline constexpr int32_t FillAttemptLimit = 50000;
inline constexpr int32_t FillFailureLimit = 50000;

struct GenerateSummary {
  std::vector<int32_t> configuredSuccesses;  // per row, in the order the rows ran (longest first)
  std::vector<LengthConfig> configuredRows;  // the rows in that order
  int32_t filled = 0;                        // lines added by the fill phase
  int32_t fillAttempts = 0;
};

// Runs the configured phase (when `lengthConfigs` is present and not empty) and the fill phase
// on `growth`'s grid, writing the generator's log lines up to the fill's closing line. The caller
// empties its tally before and prints it after (the sink of `growth` records each line).
GenerateSummary RunGeneration(LineGrowth& growth, const std::optional<std::vector<LengthConfig>>& lengthConfigs, int32_t maxLineLength);
// The whole run on a bare board: empties `tally`, RunGeneration, prints `tally`.
GenerateSummary GenerateLines(LineGrowth& growth, const std::optional<std::vector<LengthConfig>>& lengthConfigs, int32_t maxLineLength,
                              ArrowLengthTally& tally, const BoolGrid* blocked);

// Why a generator setting cannot work, as a sentence; empty when all is well. Covers rows with
// a length below 2, a run cap below 1, a negative count or turn figure, a count larger than any
// board holds, and a maxLineLength below 2.
std::string CheckGeneratorSettings(const std::optional<std::vector<LengthConfig>>& lengthConfigs, int32_t maxLineLength);

}  // namespace ArrowCore
