#pragma once
// The monkey's own random source (splitmix64): an explicit seed, the same draws on every platform,
// and apart from the game's process-wide source, which level play reseeds.
#include <cstddef>
#include <cstdint>

namespace App::Monkey {

class Rng {
public:
  explicit Rng(uint64_t seed) : _state(seed) {}
  uint64_t Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1; 0 when n is 0.
  int Below(size_t n) { return n == 0 ? 0 : static_cast<int>(Next() % n); }
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  bool Chance(double p) { return static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53) < p; }

private:
  uint64_t _state;
};

}  // namespace App::Monkey
