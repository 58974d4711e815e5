#pragma once
// Where the tutorial hand of levels 1 and 2 points. Its picture hangs from the fingertip, so a
// fingertip put on a line's head hides the head and the start of the line. The fingertip goes
// instead beside the head of a line, close enough that a tap there taps that line and no other,
// on the side where the hand's picture covers the least of the line (and, less weighty, of the
// others); among the lines offered (those that can leave, the hint's pick first) the first where
// the hand covers least.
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

struct Pointing {
  ArrowCore::LineController* line = nullptr;
  Engine::Vector2 tip;  // world point of the fingertip
};

// The line of `candidates` to point at and the fingertip's place, with `lines` the lines in play,
// seen through `camera`, the hand kept off the screen rectangles `avoid` (the tip's panel) where
// it can be; none when no candidate has a spot beside its head that taps it alone.
std::optional<Pointing> Choose(const std::vector<ArrowCore::LineController*>& candidates,
                               const std::vector<ArrowCore::LineController*>& lines, const Engine::Camera& camera,
                               const HandRect& handRect, const std::vector<Engine::Rect>& avoid = {});

}  // namespace GuideFinger
