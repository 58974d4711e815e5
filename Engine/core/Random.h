#pragma once
// The one process-wide pseudo-random source. The generator (xoshiro128**) and the mapping from raw
// 32-bit draws to ranges are written out here, so one seed gives the same sequence on every
// platform and standard library.
#include <array>
#include <cstdint>

namespace Engine {

class Random {
public:
  // Reseeds the process-wide source.
  static void InitState(uint32_t seed);
  // Seeds from the operating system's entropy (used once at process start by the game).
  static void SeedFromOs();
  // Uniform integer in [min, max); returns min when max <= min.
  static int32_t Range(int32_t min, int32_t max);
  // Uniform float in [min, max] (both ends reachable).
  static float Range(float min, float max);
  // Uniform float in [0, 1], both ends included.
  static float value();
  // Next raw 32-bit draw.
  static uint32_t NextUInt();

  // The state, so a caller can save and restore it around work that must not disturb the sequence.
  using State = std::array<uint32_t, 4>;
  static State GetState();
  static void SetState(const State& state);
};

}  // namespace Engine
