// The once-a-second step: the countdown text and when it is published, one point at each due time
// up to the cap, and the remaining-time queries between steps.
#include "EnergyFixture.h"

namespace {
using namespace EnergyTest;
using Engine::LogLevel;

class RecoveryTickTest : public EnergyFixture {};

TEST_F(RecoveryTickTest, CountdownIsPublishedOnceASecondWhileNotFull) {
  // The stored times are 300 s apart, one full interval, and only 54 s have passed since the last
  // save, so start-up credits nothing and keeps the due time: 246 s reads as 04:06.
  StoreRecord(4, At(246), At(-54));
  EnergyMgr* mgr = StartManager();
  EXPECT_EQ(mgr->GetFormattedTimeRemaining(), "04:06");
  EXPECT_TRUE(countdowns.empty());  // the first step runs one second after start

  AdvanceSeconds(1);
  EXPECT_EQ(countdowns, (std::vector<std::string>{"04:05"}));
  runtime->RunFrames(30);  // half a second of frames: no step
  EXPECT_EQ(countdowns.size(), 1u);
  // Steps now fall midway through each batch of 60 frames, but the clock is pinned before the
  // frames run, so the readings stay whole: 246 - 2 = 244 s gives 04:04.
  AdvanceSeconds(2);
  EXPECT_EQ(countdowns, (std::vector<std::string>{"04:05", "04:04", "04:03"}));
}

TEST_F(RecoveryTickTest, RemainingTimeBetweenStepsIsClampedInTheTextButNotInTheProgress) {
  StoreRecord(4, At(246), At(-54));
  EnergyMgr* mgr = StartManager();
  struct Case {
    int64_t at;
    const char* text;
    float progress;
  };
  // Progress is the elapsed part of the 300 s interval: at 187 s, 59 s remain, so 241/300. At 250
  // s the due time is 4 s past, so the text stops at 00:00 while the progress goes above 1.
  const Case cases[] = {
      {0, "04:06", 54.0f / 300}, {1, "04:05", 55.0f / 300}, {187, "00:59", 241.0f / 300},
      {246, "00:00", 1.0f},      {250, "00:00", 304.0f / 300},
  };
  for (const auto& c : cases) {
    Pin(kStart.AddSeconds(c.at));  // the clock moves, no step runs
    EXPECT_EQ(mgr->GetFormattedTimeRemaining(), c.text) << c.at;
    EXPECT_FLOAT_EQ(mgr->GetRecoveryProgress(), c.progress) << c.at;
  }
}

TEST_F(RecoveryTickTest, OnePointAtEachDueTimeUpToTheCapThenNothingIsPublished) {
  StoreRecord(3, At(2), At(0));
  EnergyMgr* mgr = StartManager();
  AdvanceSeconds(1);
  EXPECT_EQ(mgr->CurrentStamina(), 3);
  EXPECT_EQ(countdowns.back(), "00:01");

  AdvanceSeconds(1);  // due: the point first, then the fresh interval's countdown
  EXPECT_EQ(mgr->CurrentStamina(), 4);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{4, 5}}));
  EXPECT_EQ(countdowns.back(), "05:00");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "体力恢复: 当前体力 4/5"));
  // The point is saved at once, with the new due time counted from the step that gave it: 2 + 300
  // = 302.
  EXPECT_EQ(Stored(), EnergyText(4, At(302), At(2)));

  // Ends at second 301, one short of the due time, to pin the exact second of the fifth point.
  AdvanceSeconds(299);
  EXPECT_EQ(mgr->CurrentStamina(), 4);
  AdvanceSeconds(1);  // the fifth point still publishes its fresh countdown
  EXPECT_EQ(mgr->CurrentStamina(), 5);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{4, 5}, {5, 5}}));
  EXPECT_EQ(countdowns.back(), "05:00");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "体力恢复: 当前体力 5/5"));

  const size_t published = countdowns.size();
  AdvanceSeconds(10);
  EXPECT_EQ(countdowns.size(), published);
  EXPECT_EQ(mgr->CurrentStamina(), 5);
  EXPECT_EQ(mgr->GetFormattedTimeRemaining(), "");
  EXPECT_EQ(mgr->GetRecoveryProgress(), 1.0f);
  EXPECT_EQ(mgr->NextRecoveryTime(), now.AddSeconds(300));  // while full the due time keeps moving
}

TEST_F(RecoveryTickTest, AStoredDueTimeLongPastGivesOnePointAtTheFirstStepOnly) {
  // Start-up credit is measured from the last save, here 10 s ago and under one interval, so the
  // old due time pays out only at the first step. That step sets the next one to 1 + 300 = 301,
  // with no catching up for the day.
  StoreRecord(2, At(-86400), At(-10));
  EnergyMgr* mgr = StartManager();
  EXPECT_EQ(mgr->CurrentStamina(), 2);
  AdvanceSeconds(1);
  EXPECT_EQ(mgr->CurrentStamina(), 3);
  EXPECT_EQ(mgr->NextRecoveryTime(), kStart.AddSeconds(301));
  AdvanceSeconds(5);
  EXPECT_EQ(mgr->CurrentStamina(), 3);
}

TEST_F(RecoveryTickTest, ACountdownOverAnHourShowsTheWholeMinutes) {
  StoreRecord(3, At(1), At(0));
  EnergyMgr* mgr = StartManager();
  // The new interval leaves the pending due time at second 1 and applies from the point given
  // there: 3900 s is 65 minutes.
  mgr->SetRecoveryInterval(3900);
  AdvanceSeconds(1);
  EXPECT_EQ(mgr->CurrentStamina(), 4);
  EXPECT_EQ(countdowns.back(), "65:00");
}

TEST_F(RecoveryTickTest, HandlersCanBeRemovedAndASecondStartAddsNoSecondStep) {
  StoreRecord(3, At(200), At(0));
  EnergyMgr* mgr = StartManager();
  mgr->InitializeStaminaSystem();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "EnergyMgr: InitializeStaminaSystem called again; the running system is kept"));

  std::vector<std::string> seen;
  auto id = mgr->OnRecoveryTimeUpdated.Add([&](const std::string& text) { seen.push_back(text); });
  // A null handler is refused with 0 instead of an id.
  EXPECT_EQ(mgr->OnRecoveryTimeUpdated.Add(nullptr), 0);
  AdvanceSeconds(2);
  // A second registered step would publish each second's text twice, giving four entries here.
  EXPECT_EQ(seen, (std::vector<std::string>{"03:19", "03:18"}));
  EXPECT_EQ(countdowns.size(), 2u);

  EXPECT_TRUE(mgr->OnRecoveryTimeUpdated.Remove(id));
  EXPECT_FALSE(mgr->OnRecoveryTimeUpdated.Remove(id));
  AdvanceSeconds(1);
  EXPECT_EQ(seen.size(), 2u);
  // The fixture's own handler still hears the third step after the other is removed.
  EXPECT_EQ(countdowns.size(), 3u);
}

}  // namespace
