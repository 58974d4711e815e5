// The real clock's frame wait when the display paces the presents (vsync): a frame that was
// presented has waited for the display already, so the clock does not sleep a period on top of
// it; a frame that presented nothing (a still screen the repaint filter skipped) still sleeps.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>

#include "Engine/core/Clock.h"

namespace {

double SecondsOf(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct PacingCase {
  const char* name;
  bool pacedByDisplay;
  bool presented;  // the frame before the wait was shown
  bool sleeps;
};

class DisplayPacingTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(DisplayPacingTest, TheClockSleepsOnlyWhenNothingElseHeldTheFrame) {
  const PacingCase& c = GetParam();
  constexpr int kRate = 8;  // a period of 125 ms: far longer than a wait that returns at once
  uint64_t presents = 0;
  Engine::RealClock clock;
  if (c.pacedByDisplay) clock.PaceByPresents([&presents] { return presents; });
  clock.WaitForFrame(kRate);  // the period starts here
  if (c.presented) ++presents;
  const double waited = SecondsOf([&] { clock.WaitForFrame(kRate); });
  if (c.sleeps)
    EXPECT_GT(waited, 0.08);
  else
    EXPECT_LT(waited, 0.06);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayPacingTest,
                         ::testing::Values(PacingCase{"PresentedOnAPacedDisplay", true, true, false},
                                           PacingCase{"NothingShownOnAPacedDisplay", true, false, true},
                                           PacingCase{"PresentedWithoutPacing", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
