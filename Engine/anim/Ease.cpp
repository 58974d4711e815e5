/*
 * Computes easing curves in two steps: the public function settles everything at or outside the
 * ends, then the shape switch evaluates the formula for t strictly between 0 and 1. The three
 * bounce curves share one helper.
 */
#include "Engine/anim/Ease.h"

#include <cmath>

namespace Engine {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double BackOvershoot = 1.70158;                    // the classic 10% overshoot
constexpr double BackInOutOvershoot = BackOvershoot * 1.525;

// Four parabolas of equal steepness, each shifted to its own centre and lifted so that neighbours
// meet at 1. For t = 0.5 the second applies: t becomes about -0.04545, giving 0.015625 + 0.75 =
// 0.765625.
double OutBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double Shape(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine: return std::sin(t * Pi / 2);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The in-out curves join two halves at t = 0.5, where both give 0.5. Here t = 0.75 gives 1 -
    // 0.5 * 0.5 / 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4);
    case Ease::InOutQuart: return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
    case Ease::InBack: return (BackOvershoot + 1) * t * t * t - BackOvershoot * t * t;
    case Ease::OutBack: {
      double p = t - 1;
      return 1 + (BackOvershoot + 1) * p * p * p + BackOvershoot * p * p;
    }
    case Ease::InOutBack: {
      constexpr double s = BackInOutOvershoot;
      return t < 0.5 ? (std::pow(2 * t, 2) * ((s + 1) * 2 * t - s)) / 2
                     : (std::pow(2 * t - 2, 2) * ((s + 1) * (t * 2 - 2) + s) + 2) / 2;
    }
    case Ease::InElastic: {
      constexpr double c = 2 * Pi / 3;
      // At t = 0 this formula would give about -0.0005 rather than 0, which is why the ends are
      // pinned by the caller.
      return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c);
    }
    case Ease::OutElastic: {
      constexpr double c = 2 * Pi / 3;
      return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c) + 1;
    }
    case Ease::InOutElastic: {
      constexpr double c = 2 * Pi / 4.5;
      return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                     : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c)) / 2 + 1;
    }
    // The out curve turned round in both time and value.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

}  // namespace

// The first test is written as a negation so that a NaN gives 0 as well.
double EaseValue(Ease ease, double t) {
  // The end points are pinned: several curves only come close to them numerically.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return Shape(ease, t);
}

}  // namespace Engine
