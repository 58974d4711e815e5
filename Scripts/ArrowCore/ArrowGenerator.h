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
#include "ArrowCore/LineGrowth.h"

namespace ArrowCore {

// One row of the configured phase.
struct LengthConfig {
  int32_t length = 5;             // exact cells of each line, at least 2
  int32_t count = 3;              // lines requested
  int32_t minTurns = 0;           // least bends per line
  int32_t maxSegmentLength = 10;  // cap on one straight run while growing, at least 1
  bool operator==(const LengthConfig&) const = default;
};

// Line length (cells) -> number of lines of that length.
class ArrowLengthTally {
public:
  void Clear() { _stats.clear(); }
  void RecordArrowLength(int32_t length) { ++_stats[length]; }
  // A copy: changing it leaves the tally alone.
  std::map<int32_t, int32_t> GetArrowLengthStats() const { return _stats; }
  int32_t TotalLines() const;
  int64_t TotalCells() const;
  // The log report (info lines). Available cells are width x height minus the blocked ones.
  void PrintArrowStats(int32_t width, int32_t height, const BoolGrid* blocked) const;
  // The same figures as text, one line each ending in a line break.
  std::string GetArrowStatsString() const;

private:
  std::map<int32_t, int32_t> _stats;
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
// on `growth`'s grid, writing the generator's log lines. The tally is emptied first and then
// filled by the sink of `growth` (the caller records each line it is handed); it is printed at the
// end on `growth`'s board.
GenerateSummary GenerateLines(LineGrowth& growth, const std::optional<std::vector<LengthConfig>>& lengthConfigs, int32_t maxLineLength,
                              ArrowLengthTally& tally, const BoolGrid* blocked);

// Why a generator setting cannot work, as a sentence; empty when all is well. Covers rows with
// a length below 2, a run cap below 1, a negative count or turn figure, a count larger than any
// board holds, and a maxLineLength below 2.
std::string CheckGeneratorSettings(const std::optional<std::vector<LengthConfig>>& lengthConfigs, int32_t maxLineLength);

}  // namespace ArrowCore
