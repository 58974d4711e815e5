#pragma once
// Pseudo-random numbers. The generator (xoshiro128**) and the mapping from raw 32-bit draws to
// ranges are written out here, so one seed gives the same sequence on every platform and standard
// library.
//
// `Random` is the one process-wide source the game draws from. Work that must neither read nor
// disturb it (a level built ahead on a worker thread) gives its thread a source of its own with
// `Random::UseOnThisThread`: every `Random` call on that thread then draws from that source, with
// the same algorithm and mapping, so code written against `Random` gives the same results on
// either source for the same seed.
#include <array>
#include <cstdint>

namespace Engine {

class RandomSource {
public:
  using State = std::array<uint32_t, 4>;
  explicit RandomSource(uint32_t seed = 0) { InitState(seed); }

  void InitState(uint32_t seed);
  uint32_t NextUInt();
  // Uniform integer in [min, max); min when max <= min.
  int32_t Range(int32_t min, int32_t max);
  // Uniform float in [min, max] (both ends reachable).
  float Range(float min, float max);
  // Uniform float in [0, 1], both ends included.
  float value();

  State GetState() const { return _state; }
  void SetState(const State& state) { _state = state; }

private:
  State _state{};
};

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
  using State = RandomSource::State;
  static State GetState();
  static void SetState(const State& state);

  // While alive, every call above on this thread uses `source` instead of the process-wide one.
  class UseOnThisThread {
  public:
    explicit UseOnThisThread(RandomSource& source);
    ~UseOnThisThread();
    UseOnThisThread(const UseOnThisThread&) = delete;
    UseOnThisThread& operator=(const UseOnThisThread&) = delete;

  private:
    RandomSource* _previous;
  };
};

}  // namespace Engine
