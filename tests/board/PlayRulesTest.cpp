/*
 * Checks small rule functions of play against fixed inputs: a step count from two speeds, an event
 * name from a level and a time, a cycling index, an easing curve and a pan factor. None of the
 * tests needs a scene or a runtime. The speed and name rules run through tables of cases, while
 * the sound test feeds each result into the next call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArrowCore/PlayRules.h"

namespace {

namespace R = ArrowCore::PlayRules;

TEST(PlayRulesTest, ReturnStepRoundsTheSpeedRatioHalvesToEven) {
  struct Case {
    float returnSpeed, returnMul, moveSpeed, moveMul;
    int32_t k;
  };
  // Each speed is multiplied by its factor before the ratio is taken: 50 * 0.5 = 25 over 20 * 0.5
  // = 10 is the tie 2.5, where rounding half up would give 3.
  const std::vector<Case> cases = {
      {30, 0.5f, 50, 0.6f, 2},  // the line's own values: 15 back against 30 forward
      {20, 0.5f, 50, 0.5f, 2},  // ratio 2.5 rounds to 2
      {10, 1, 30, 1, 3},
      {10, 1, 16, 1, 2},        // ratio 1.6 rounds to 2
      {10, 1, 14, 1, 1},        // ratio 1.4 rounds to 1
      {60, 0.5f, 50, 0.6f, 1},  // as fast back as forward
      {30, 1, 10, 1, 1},        // faster back: below 2 means every snapshot
      {0, 1, 10, 1, 1},         // no return speed: never divide by zero
  };
  for (const Case& c : cases)
    EXPECT_EQ(R::ReturnStep(c.returnSpeed, c.returnMul, c.moveSpeed, c.moveMul), c.k) << c.returnSpeed << "/" << c.moveSpeed;
}

TEST(PlayRulesTest, WinEventNamesCountSecondsThenMinutes) {
  struct Case {
    int32_t level;
    double seconds;
    std::string name;
  };
  // Seconds are cut, not rounded, so 59.9 stays 59sec. Minutes start at exactly 60, and a negative
  // time counts as 0.
  const std::vector<Case> cases = {{12, 45.7, "win_12_45sec"}, {12, 200, "win_12_3min"}, {3, 59.9, "win_3_59sec"},
                                   {3, 60.0, "win_3_1min"},    {1, 0.2, "win_1_0sec"},   {1, -5, "win_1_0sec"}};
  for (const Case& c : cases) EXPECT_EQ(R::WinEventName(c.level, c.seconds), c.name);
}

TEST(PlayRulesTest, TapSoundsCycleOneToSeven) {
  std::vector<int32_t> played;
  int32_t index = 0;
  // The index 0 stands for nothing played yet; after 7 the cycle goes back to 1, not to 0.
  for (int tap = 0; tap < 10; ++tap) played.push_back(index = R::NextEffectIndex(index));
  EXPECT_EQ(played, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 1, 2, 3}));
}

TEST(PlayRulesTest, PopInOvershootsAndSettles) {
  EXPECT_FLOAT_EQ(R::EaseOutBack(0, 1, 0), 0.0f);
  EXPECT_FLOAT_EQ(R::EaseOutBack(0, 1, 1), 1.0f);
  EXPECT_GT(R::EaseOutBack(0, 1, 0.7f), 1.0f);
  EXPECT_FLOAT_EQ(R::EaseOutBack(0, 1, 2), 1.0f);
}

TEST(PlayRulesTest, PanFactorFollowsTheDragSpeed) {
  // 0.8 is halfway between 0.1, the result at 0, and 1.5, the result at 3.
  EXPECT_FLOAT_EQ(R::PanFactor(0.5f), 0.8f);
  EXPECT_FLOAT_EQ(R::PanFactor(-1), 0.1f);
  EXPECT_FLOAT_EQ(R::PanFactor(0), 0.1f);
  EXPECT_FLOAT_EQ(R::PanFactor(3), 1.5f);
}

}  // namespace
