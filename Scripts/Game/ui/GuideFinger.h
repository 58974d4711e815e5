#pragma once
// Where the level-1 tutorial hand points. Its picture hangs from the fingertip, so a fingertip
// put on a line's head hides the head and the start of the line. The fingertip goes instead
// beside the head of the line, close enough that a tap there taps that line and no other, on the
// side where the hand's picture covers the least of the line.
#include <functional>
#include <optional>
#include <vector>

#include "Engine/core/Math.h"

namespace Engine {
class Camera;
}

namespace ArrowCore {
class LineController;
}

namespace GuideFinger {

// How far from the head the fingertip goes, in world units (inside the lines' tap radius).
inline constexpr float TipDistance = 0.3f;

// The hand's screen rectangle for a fingertip at a screen point.
using HandRect = std::function<Engine::Rect(Engine::Vector2 tipScreen)>;

// The fingertip's world point for `line`, among `lines` (the lines in play), seen through
// `camera`; none when the line has fewer than two points or no spot beside its head taps it alone.
std::optional<Engine::Vector2> TipFor(const ArrowCore::LineController& line, const std::vector<ArrowCore::LineController*>& lines,
                                      const Engine::Camera& camera, const HandRect& handRect);

}  // namespace GuideFinger
