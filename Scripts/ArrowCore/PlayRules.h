#pragma once
// Small rules of level play that several components share, kept apart from the components so
// that each number is written once.
#include <cstdint>
#include <string>

namespace ArrowCore::PlayRules {

// How many movement snapshots a returning line skips per frame: 1 / (return speed / move speed),
// rounded to the nearest integer with halves to even, and 1 when that is below 2.
int32_t ReturnStep(float returnSpeed, float returnSpeedMultiplier, float moveSpeed, float moveSpeedMultiplier);

// The analytics name of a win: "win_" + level + "_" + N + unit, N = floor(seconds) with unit "sec"
// below one minute, else N = floor(seconds / 60) with unit "min". Negative times count as 0.
std::string WinEventName(int32_t level, double seconds);

// Hearts a level starts with: 5 for the saved A/B group B (1), 3 for group A and any other value.
inline constexpr int32_t DefaultHearts = 3;
inline int32_t HeartsForGroup(int32_t abType) { return abType == 1 ? 5 : DefaultHearts; }

// The tap sound counter: 1, 2, ... 7, then 1 again.
inline int32_t NextEffectIndex(int32_t index) { return index >= 7 ? 1 : index + 1; }

// Ease-out-back from `start` to `target`: with p = t - 1 (t = elapsed / duration, clamped to
// [0, 1]), start + (target - start) * (1 + 2.70158 p^3 + 1.70158 p^2).
float EaseOutBack(float start, float target, float t);

// Pan factor of the board camera for a drag-speed setting: 0.1 + 1.4 * speed, the speed clamped to
// [0, 1] first (0.1 for negative settings, 0.8 at the default 0.5, 1.5 at the top).
float PanFactor(float dragSpeed);

}  // namespace ArrowCore::PlayRules
