#pragma once
// The one place for the size rules of a board. Lines leave the board through a fixed play area
// (|x| <= 15, |y| <= 30 in world units, see LineController), and a board is centred on the world
// origin with one world unit per grid step, so a board of at most 30 columns and 60 rows lies
// inside that area. Larger boards are refused when a level is read or built, rather than changing
// the play-area rule: a line on a wider board would count as gone while still on the board.
#include <cstdint>
#include <string>

namespace ArrowCore::BoardLimits {

inline constexpr int32_t MaxColumns = 30;
inline constexpr int32_t MaxRows = 60;
// Every line covers at least two cells and lines do not share cells, so a full board holds at
// most half its cells as lines.
inline constexpr int32_t MaxArrows = MaxColumns * MaxRows / 2;
// A line cannot cover more cells than the board has.
inline constexpr int32_t MaxIndicesPerArrow = MaxColumns * MaxRows;

// Half extents of the play area: a line whose tail is beyond them has left.
inline constexpr float PlayHalfWidth = 15.0f;
inline constexpr float PlayHalfHeight = 30.0f;

// Empty when a board of `columns` x `rows` may be played; otherwise why not, as a sentence.
inline std::string CheckBoardSize(int64_t columns, int64_t rows) {
  if (columns < 1 || rows < 1)
    return "board size " + std::to_string(columns) + " x " + std::to_string(rows) + " is empty (XSize and YSize must be at least 1)";
  if (columns > MaxColumns || rows > MaxRows)
    return "board size " + std::to_string(columns) + " x " + std::to_string(rows) + " is larger than the play area allows (at most " +
           std::to_string(MaxColumns) + " columns and " + std::to_string(MaxRows) + " rows)";
  return {};
}

}  // namespace ArrowCore::BoardLimits
