/*
 * Tests the easing curves in three ways: exact ends for each listed curve, known values between
 * the ends, and the symmetry between In and Out partners. The tests share no state; the scoped
 * traces name the curve by its enum number when a check fails inside a loop.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/anim/Ease.h"

using Engine::Ease;
using Engine::EaseValue;

namespace {

// The end-point test covers just the curves in this list, so a new curve has to be added here too.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InBack,    Ease::OutBack,      Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,   Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (Ease e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    // Compared exactly, without a tolerance, so a formula that lands a rounding error away from 0
    // or 1 fails.
    EXPECT_EQ(EaseValue(e, 0.0), 0.0);
    EXPECT_EQ(EaseValue(e, 1.0), 1.0);
    // Outside 0..1 the progress is clamped.
    EXPECT_EQ(EaseValue(e, -0.5), 0.0);
    EXPECT_EQ(EaseValue(e, 1.5), 1.0);
    // NaN compares false with both bounds, so a plain range clamp can let it through; it has to
    // give the start value.
    EXPECT_EQ(EaseValue(e, std::nan("")), 0.0);
  }
}

TEST(EaseTest, KnownValuesInBetween) {
  struct Case {
    Ease ease;
    double t;
    double expected;
  };
  // The values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and OutBounce at
  // 0.2 is 7.5625 * 0.2^2 = 0.3025. Back and elastic results may leave 0..1, since only the
  // progress is clamped.
  const Case cases[] = {
      {Ease::Linear, 0.3, 0.3},
      {Ease::InQuad, 0.5, 0.25},
      {Ease::OutQuad, 0.5, 0.75},
      {Ease::InOutQuad, 0.25, 0.125},
      {Ease::InOutQuad, 0.75, 0.875},
      {Ease::InCubic, 0.5, 0.125},
      {Ease::OutCubic, 0.5, 0.875},
      {Ease::InOutCubic, 0.25, 0.0625},
      {Ease::InOutCubic, 0.75, 0.9375},
      {Ease::OutSine, 1.0 / 3.0, 0.5},
      {Ease::InOutSine, 0.5, 0.5},
      {Ease::OutQuart, 0.5, 0.9375},
      // Back: 1 + 2.70158 p^3 + 1.70158 p^2 with p = t - 1.
      {Ease::OutBack, 0.5, 1.0876975},
      {Ease::InBack, 0.5, -0.0876975},
      {Ease::OutElastic, 0.5, 1.015625},
      {Ease::InElastic, 0.5, -0.015625},
      {Ease::OutBounce, 0.5, 0.765625},
      {Ease::OutBounce, 0.2, 0.3025},
      {Ease::InBounce, 0.5, 0.234375},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " t " << c.t);
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-6);
  }
}

TEST(EaseTest, InAndOutCurvesMirrorEachOther) {
  const std::pair<Ease, Ease> pairs[] = {{Ease::InQuad, Ease::OutQuad},     {Ease::InCubic, Ease::OutCubic},
                                         {Ease::InBack, Ease::OutBack},     {Ease::InBounce, Ease::OutBounce},
                                         {Ease::InElastic, Ease::OutElastic}, {Ease::InSine, Ease::OutSine}};
  // The off-centre points matter: at 0.5, t and 1 - t are equal, so swapping them would go
  // unnoticed. For quad at 0.1, Out gives 0.19 and In at 0.9 gives 0.81, which add up to 1.
  for (auto [in, out] : pairs)
    for (double t : {0.1, 0.37, 0.5, 0.9}) {
      SCOPED_TRACE(static_cast<int>(in));
      EXPECT_NEAR(EaseValue(out, t), 1 - EaseValue(in, 1 - t), 1e-9);
    }
}

}  // namespace
