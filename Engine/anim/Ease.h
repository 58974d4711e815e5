#pragma once
// Easing curves: each maps the linear progress t of an animation (0..1) to the shaped progress.
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1; Back and Elastic overshoot in
// between (values below 0 or above 1).
namespace Engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Shaped progress for linear progress `t`; t is clamped to 0..1 first.
double EaseValue(Ease ease, double t);

}  // namespace Engine
