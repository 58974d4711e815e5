// Level files: the text of Levels<N>/Level<M>.json read by LevelData::FromJson, then laid out on
// the board model the builder uses (grid points, occupancy, world positions).
//
// Properties: a refused text says why; an accepted level keeps every bound of the board and
// writes (ToJson) a text that reads back to the same record; every cell of every line is on the
// board and its world position lies inside the play area and maps back to the same cell; log
// lines stay plain.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ArrowCore/BoardGrid.h"
#include "ArrowCore/BoardLimits.h"
#include "Editors/LevelData.h"
#include "FuzzCheck.h"

namespace {
using namespace ArrowCore;

void CheckBoard(const LevelData& level) {
  const int32_t width = level.XSize, height = level.YSize;
  const BoolGrid grid(width, height);
  for (const ArrowData& arrow : level.Arrows) {
    FUZZ_CHECK(CheckArrowIndices(arrow.Indices, width, height).empty(), "an accepted line is not a path on the board");
    for (int32_t index : arrow.Indices) {
      GridPoint p = IndexToPoint(index, width);
      FUZZ_CHECK(grid.Contains(p.x, p.y), "cell " + std::to_string(index) + " is off the board");
      Engine::Vector2 world = GridToWorld(p, width, height);
      FUZZ_CHECK(std::fabs(world.x) <= BoardLimits::PlayHalfWidth && std::fabs(world.y) <= BoardLimits::PlayHalfHeight,
                 "cell " + std::to_string(index) + " lies outside the play area");
      FUZZ_CHECK(WorldToCell(world, width, height) == p, "cell " + std::to_string(index) + " does not map back to itself");
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::QuietPlainLog();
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

  CheckBoard(level);
  return 0;
}
