/*
 * Turns generator settings into a finished level record, and reads such settings from JSON.
 * GenerateBoard checks the settings, then lets a LineGrowth work on a local grid; a callback
 * receives each line and fills the level and the tally together, so both describe the same lines.
 * The JSON readers report bad input by throwing ConfigError, which ParseGeneratorConfig catches
 * and turns into an error text. They test only types, keys, row count and the int32 range; the
 * limits on the values themselves are applied by CheckSettings when a board is made.
 */
#include "ArrowCore/ArrowGeneratorBoard.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "ArrowCore/BoardLimits.h"
#include "ArrowCore/JsonText.h"
#include "Engine/core/Random.h"

namespace ArrowCore {
namespace {

using Json = nlohmann::json;
using std::to_string;

struct ConfigError {
  std::string text;
};

// `where` is the path to the value and opens the error sentence: a bad count in the third row is
// reported as lengthConfigs[2].count.
int32_t ReadInt(const Json& value, const std::string& where) {
  if (value.is_number_integer()) {
    // Must come before the signed read: get<int64_t> converts by a plain cast, so
    // 18446744073709551615 would turn into -1 and pass the range test below.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      throw ConfigError{where + " is out of range"};
    int64_t v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) throw ConfigError{where + " is out of range"};
    return static_cast<int32_t>(v);
  }
  throw ConfigError{where + " must be an integer, found " + std::string(value.type_name())};
}

LengthConfig ReadRow(const Json& value, const std::string& where) {
  if (!value.is_object()) throw ConfigError{where + " must be an object, found " + std::string(value.type_name())};
  LengthConfig row;
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    if (key == "length") row.length = ReadInt(*it, where + ".length");
    else if (key == "count") row.count = ReadInt(*it, where + ".count");
    else if (key == "minTurns") row.minTurns = ReadInt(*it, where + ".minTurns");
    else if (key == "maxSegmentLength") row.maxSegmentLength = ReadInt(*it, where + ".maxSegmentLength");
    else throw ConfigError{where + " has an unknown key \"" + key + "\" (known: length, count, minTurns, maxSegmentLength)"};
  }
  return row;
}

std::vector<LengthConfig> ReadRows(const Json& value, const std::string& where) {
  if (!value.is_array()) throw ConfigError{where + " must be an array, found " + std::string(value.type_name())};
  // Tested before the loop, so an oversized array is refused without building a row.
  if (value.size() > 1000) throw ConfigError{where + " has " + to_string(value.size()) + " rows; at most 1000 are read"};
  std::vector<LengthConfig> rows;
  for (size_t i = 0; i < value.size(); ++i) rows.push_back(ReadRow(value[i], where + "[" + to_string(i) + "]"));
  return rows;
}

}  // namespace

std::vector<LengthConfig> DefaultLengthConfigs() { return {LengthConfig{}}; }

std::string CheckSettings(const GeneratorSettings& settings) {
  std::string size = BoardLimits::CheckBoardSize(settings.width, settings.height);
  if (!size.empty()) return size;
  return CheckGeneratorSettings(settings.lengthConfigs, settings.maxLineLength);
}

ArrowData ArrowFromCells(const std::vector<GridPoint>& cells, int32_t width) {
  ArrowData arrow;
  arrow.Indices.reserve(cells.size());
  // `width` must be the board's own width: on a board 20 wide, cell (3, 2) becomes 2 * 20 + 3 =
  // 43.
  for (GridPoint p : cells) arrow.Indices.push_back(p.y * width + p.x);
  arrow.BendCount = CountBends(cells);
  if (!cells.empty()) {
    arrow.X = cells[0].x;
    arrow.Y = cells[0].y;
  }
  if (cells.size() >= 2) {
    // Head minus the cell behind it points out of the line: head (5, 2) with (4, 2) behind it
    // gives (1, 0). With fewer than two cells there is no direction, and Dx and Dy keep their
    // defaults.
    GridPoint d = cells[0] - cells[1];
    arrow.Dx = d.x;
    arrow.Dy = d.y;
  }
  return arrow;
}

GeneratedBoard GenerateBoard(const GeneratorSettings& settings, bool reuseSearches) {
  GeneratedBoard out;
  out.error = CheckSettings(settings);
  if (!out.error.empty()) return out;

  LevelData level;
  level.XSize = settings.width;
  level.YSize = settings.height;
  BoolGrid occupied(settings.width, settings.height);
  // The callback holds `level`, `out` and `settings` by reference, so `level` stays a local until
  // the run is over and is moved into `out` only afterwards.
  LineGrowth growth(occupied, nullptr, settings.width, settings.height, settings.maxLineLength, [&](const std::vector<GridPoint>& cells) {
    level.Arrows.push_back(ArrowFromCells(cells, settings.width));
    out.tally.RecordArrowLength(static_cast<int32_t>(cells.size()));
  });
  growth.SetReuseSearches(reuseSearches);
  out.summary = GenerateLines(growth, settings.lengthConfigs, settings.maxLineLength, out.tally, nullptr);
  // Compares against the summary's rows, not settings.lengthConfigs: the successes are in the
  // order the rows ran, longest first, so the same index in the settings may be another row.
  for (size_t i = 0; i < out.summary.configuredRows.size(); ++i) {
    const LengthConfig& row = out.summary.configuredRows[i];
    if (out.summary.configuredSuccesses[i] < row.count)
      out.shortfalls.push_back("length " + to_string(row.length) + " with at least " + to_string(row.minTurns) + " turns: " +
                               to_string(out.summary.configuredSuccesses[i]) + " of " + to_string(row.count) + " placed");
  }
  out.level = std::move(level);
  return out;
}

GeneratedBoard GenerateBoardFromSeed(const GeneratorSettings& settings, uint32_t seed, bool reuseSearches) {
  Engine::Random::InitState(seed);
  return GenerateBoard(settings, reuseSearches);
}

GeneratorConfigParse ParseGeneratorConfig(std::string_view json) {
  GeneratorConfigParse out;
  std::optional<Json> parsed = ParseJsonText(json, out.error);
  if (!parsed) return out;
  const Json& doc = *parsed;
  try {
    if (doc.is_array()) {
      out.lengthConfigs = ReadRows(doc, "the rows");
    } else if (doc.is_object()) {
      // Set before the keys are read, so an object that gives only maxLineLength keeps the default
      // row, while an explicit null clears it.
      out.lengthConfigs = DefaultLengthConfigs();
      for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "maxLineLength") out.maxLineLength = ReadInt(*it, "maxLineLength");
        else if (it.key() == "lengthConfigs") {
          if (it->is_null()) out.lengthConfigs.reset();
          else out.lengthConfigs = ReadRows(*it, "lengthConfigs");
        } else
          throw ConfigError{"unknown key \"" + it.key() + "\" (known: maxLineLength, lengthConfigs)"};
      }
    } else {
      throw ConfigError{"the settings must be an array of rows or an object, found " + std::string(doc.type_name())};
    }
  } catch (const ConfigError& e) {
    // Drops whatever was read before the failure, such as valid lengthConfigs followed by a
    // maxLineLength of the wrong type. The error is set after the reset, which would otherwise
    // wipe it.
    out = GeneratorConfigParse{};
    out.error = e.text;
  }
  return out;
}

}  // namespace ArrowCore
