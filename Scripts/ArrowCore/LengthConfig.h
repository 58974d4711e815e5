#pragma once
// One row of the random generator's settings: how many lines of a length to make and how they
// may bend.
#include <cstdint>

namespace ArrowCore {

struct LengthConfig {
  int32_t length = 5;
  int32_t count = 3;
  int32_t minTurns = 0;
  int32_t maxSegmentLength = 10;
  bool operator==(const LengthConfig&) const = default;
};

}  // namespace ArrowCore
