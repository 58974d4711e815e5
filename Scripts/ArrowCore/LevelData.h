#pragma once
// Level records: one LevelData per level file, one ArrowData per line.
//
// A level file is one JSON object:
//   {"XSize": 10, "YSize": 12, "Arrows": [{"Dx":0,"Dy":0,"X":0,"Y":0,"BendCount":1,"Indices":[25,26,36]}, ...]}
// Indices run from the head to the tail; index i is the grid point (i mod XSize, i div XSize), row
// 0 at the bottom. docs/level-format.md describes the format and what FromJson refuses.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ArrowCore {

struct ArrowData {
  int32_t Dx = 0;
  int32_t Dy = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t BendCount = 0;
  std::vector<int32_t> Indices;
  bool operator==(const ArrowData&) const = default;
};

struct LevelParse;

struct LevelData {
  int32_t XSize = 0;
  int32_t YSize = 0;
  std::vector<ArrowData> Arrows;
  bool operator==(const LevelData&) const = default;

  // Parses one level text. Never throws: a text that is not a usable level gives no record and
  // a sentence saying what is wrong and where (see docs/level-format.md). Lines shorter than two
  // points are kept; the board builder skips them with a warning.
  static LevelParse FromJson(std::string_view json);
  // Compact JSON in the file's key order (XSize, YSize, Arrows; Dx, Dy, X, Y, BendCount, Indices).
  std::string ToJson() const;
};

struct LevelParse {
  std::optional<LevelData> level;
  std::string error;  // empty when `level` is set
  explicit operator bool() const { return level.has_value(); }
};

}  // namespace ArrowCore
