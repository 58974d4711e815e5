/*
 * Stateless arithmetic and text helpers for level play, which can be called in any order;
 * out-of-range input is clamped or replaced by a fallback value instead of being reported.
 */
#include "ArrowCore/PlayRules.h"

#include <algorithm>
#include <cmath>

#include "ArrowCore/BoardGrid.h"

namespace ArrowCore::PlayRules {

int32_t ReturnStep(float returnSpeed, float returnSpeedMultiplier, float moveSpeed, float moveSpeedMultiplier) {
  double forward = static_cast<double>(moveSpeed) * moveSpeedMultiplier;
  double back = static_cast<double>(returnSpeed) * returnSpeedMultiplier;
  // Keeps zero out of both divisions below. Forward 5 and back 2 give 2.5, which rounds to 2; 7
  // and 2 give 3.5, which rounds to 4.
  if (forward <= 0 || back <= 0) return 1;
  double ratio = 1.0 / (back / forward);
  int32_t k = RoundHalfEven(ratio);
  return k < 2 ? 1 : k;
}

std::string WinEventName(int32_t level, double seconds) {
  // Written as a negation so that NaN also becomes 0 before the integer casts.
  if (!(seconds > 0)) seconds = 0;
  std::string time = seconds < 60 ? std::to_string(static_cast<long long>(std::floor(seconds))) + "sec"
                                  : std::to_string(static_cast<long long>(std::floor(seconds / 60))) + "min";
  return "win_" + std::to_string(level) + "_" + time;
}

// The terms cancel to `start` at t = 0, overshoot by about a tenth of the distance near t = 0.58,
// and end on `target`.
float EaseOutBack(float start, float target, float t) {
  float p = std::clamp(t, 0.0f, 1.0f) - 1.0f;
  return start + (target - start) * (1.0f + 2.70158f * p * p * p + 1.70158f * p * p);
}

float PanFactor(float dragSpeed) { return 0.1f + 1.4f * std::clamp(dragSpeed, 0.0f, 1.0f); }

}  // namespace ArrowCore::PlayRules
