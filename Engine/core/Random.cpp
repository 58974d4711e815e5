#include "Engine/core/Random.h"

#include <random>

namespace Engine {
namespace {

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// splitmix32-style expansion of one seed word into the four state words, so that nearby seeds
// (0, 1, 2...) still start far apart and the state is never all zero.
uint32_t SplitMix(uint32_t& s) {
  s += 0x9E3779B9u;
  uint32_t z = s;
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

// The process-wide source starts from a fixed state until the game seeds it.
RandomSource& ProcessSource() {
  static RandomSource source = [] {
    RandomSource s;
    s.SetState({0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x8AED2A6Bu});
    return s;
  }();
  return source;
}

thread_local RandomSource* t_source = nullptr;

RandomSource& Current() { return t_source ? *t_source : ProcessSource(); }

}  // namespace

void RandomSource::InitState(uint32_t seed) {
  uint32_t s = seed;
  for (auto& w : _state) w = SplitMix(s);
  if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0) _state[0] = 1;
}

uint32_t RandomSource::NextUInt() {
  auto& s = _state;
  const uint32_t result = Rotl(s[1] * 5, 7) * 9;
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int32_t RandomSource::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Multiply-shift maps a 32-bit draw onto [0, span) without division.
  const uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

float RandomSource::value() {
  // 24 random bits over 2^24 - 1 steps: exact in a float and reaching both 0 and 1.
  return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float RandomSource::Range(float min, float max) { return min + (max - min) * value(); }

void Random::InitState(uint32_t seed) { Current().InitState(seed); }

void Random::SeedFromOs() {
  std::random_device device;
  InitState(device());
}

uint32_t Random::NextUInt() { return Current().NextUInt(); }
int32_t Random::Range(int32_t min, int32_t max) { return Current().Range(min, max); }
float Random::value() { return Current().value(); }
float Random::Range(float min, float max) { return Current().Range(min, max); }

Random::State Random::GetState() { return Current().GetState(); }
void Random::SetState(const State& state) { Current().SetState(state); }

Random::UseOnThisThread::UseOnThisThread(RandomSource& source) : _previous(t_source) { t_source = &source; }
Random::UseOnThisThread::~UseOnThisThread() { t_source = _previous; }

}  // namespace Engine
