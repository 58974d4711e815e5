// Start-up: points earned while the game was closed, the due time carried over, the record saved,
// and the stored time stamps that cannot be trusted (empty, unreadable, ahead of the clock).
#include <optional>

#include "EnergyFixture.h"

namespace {
using namespace EnergyTest;
using Engine::LogLevel;

struct OfflineCase {
  const char* name;
  std::optional<int> storedEnergy;  // none: nothing stored (first run)
  std::string next, last;
  int expectedCount;
  std::optional<int64_t> expectedNext;  // seconds from start; none: not checked
  int credited;                         // points in the offline log line; 0: no line
};

void PrintTo(const OfflineCase& c, std::ostream* os) { *os << c.name; }

const OfflineCase kOfflineCases[] = {
    {"twelve minutes closed with 2 points", 2, At(-420), At(-720), 4, 180, 2},
    {"1000 s closed with 3 points fills to the cap", 3, At(-700), At(-1000), 5, 200, 2},
    {"700 s closed with 1 point carries 100 s over", 1, At(-400), At(-700), 3, 200, 2},
    {"120 s closed with 4 points keeps the stored due time", 4, At(180), At(-120), 4, 180, 0},
    {"first run", std::nullopt, "", "", 5, 0, 0},
    {"empty time stamps start the interval now", 2, "", "", 2, 0, 0},
    {"unreadable time stamps count as empty", 2, "tomorrow", "14/03/2026 09:00:00", 2, 0, 0},
    {"a save in year 1 with 0 points fills to the cap", 0, "0001-01-01T00:05:00", "0001-01-01T00:00:00", 5,
     std::nullopt, 5},
    {"a negative stored count starts from 0", -3, At(-400), At(-700), 2, 200, 2},
    {"a stored count above the cap reads as the cap", 9, At(-400), At(-700), 5, std::nullopt, 0},
};

class OfflineRecoveryTest : public EnergyFixture, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineRecoveryTest, CreditsWholeIntervalsUpToTheCapAndSaves) {
  const OfflineCase& c = GetParam();
  if (c.storedEnergy) StoreRecord(*c.storedEnergy, c.next, c.last);

  EnergyMgr* mgr = StartManager();

  EXPECT_EQ(mgr->CurrentStamina(), c.expectedCount);
  if (c.expectedNext) {
    EXPECT_EQ(SecondsFromStart(mgr->NextRecoveryTime()), *c.expectedNext);
    EXPECT_EQ(Stored(), EnergyText(c.expectedCount, At(*c.expectedNext), At(0)));
  }
  if (c.credited > 0) {
    EXPECT_TRUE(log.Contains(LogLevel::Info, "离线恢复: 恢复了 " + std::to_string(c.credited) + " 点体力"));
    EXPECT_EQ(LinesStartingWith("离线恢复"), 1u);
  } else {
    EXPECT_EQ(LinesStartingWith("离线恢复"), 0u);
  }
  EXPECT_TRUE(changes.empty());  // the start-up credit is not a change notification
}

INSTANTIATE_TEST_SUITE_P(Table, OfflineRecoveryTest, ::testing::ValuesIn(kOfflineCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

class ClockSetBackTest : public EnergyFixture {};

TEST_F(ClockSetBackTest, ALastSaveInTheFutureCreditsNothingAndTheNextPointComesOneIntervalFromNow) {
  // Saved an hour "later" than now: the clock was set back by an hour while the game was closed.
  StoreRecord(2, At(3900), At(3600));
  EnergyMgr* mgr = StartManager();

  EXPECT_EQ(mgr->CurrentStamina(), 2);
  EXPECT_EQ(LinesStartingWith("离线恢复"), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "EnergyMgr: the clock reads 2026-03-14T10:00:00, earlier than the last save at "
                           "2026-03-14T11:00:00; no points are credited for the time away"));
  EXPECT_EQ(SecondsFromStart(mgr->NextRecoveryTime()), 300);
  EXPECT_EQ(Stored(), EnergyText(2, At(300), At(0)));

  AdvanceSeconds(299);
  EXPECT_EQ(mgr->CurrentStamina(), 2);
  AdvanceSeconds(1);
  EXPECT_EQ(mgr->CurrentStamina(), 3);
  EXPECT_EQ(countdowns.back(), "05:00");
}

TEST_F(ClockSetBackTest, SettingTheClockBackAndForthWhileRunningGivesAtMostOnePoint) {
  StoreRecord(3, At(100), At(0));
  EnergyMgr* mgr = StartManager();
  AdvanceSeconds(10);
  EXPECT_EQ(countdowns.back(), "01:30");

  // A day back: the due time would be a day away; it moves to one interval from now.
  Pin(now.AddSeconds(-86400));
  runtime->RunFrames(60);
  EXPECT_EQ(mgr->CurrentStamina(), 3);
  EXPECT_EQ(countdowns.back(), "05:00");

  // And two days forward: one point, then a fresh interval.
  Pin(now.AddSeconds(2 * 86400));
  runtime->RunFrames(60);
  EXPECT_EQ(mgr->CurrentStamina(), 4);
  AdvanceSeconds(60);
  EXPECT_EQ(mgr->CurrentStamina(), 4);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{4, 5}}));
  EXPECT_EQ(countdowns.back(), "04:00");
}

class EnergyRestartTest : public EnergyFixture {};

TEST_F(EnergyRestartTest, WhatQuittingSavesIsCreditedAtTheNextStart) {
  StoreRecord(2, At(250), At(-50));
  StartManager();
  AdvanceSeconds(100);
  ASSERT_EQ(EnergyMgr::Instance()->CurrentStamina(), 2);
  runtime->SendApplicationQuit();
  runtime.reset();

  // Twelve minutes closed, then a new run.
  runtime = std::make_unique<Engine::Runtime>();
  Pin(now.AddSeconds(720));
  EnergyMgr* mgr = StartManager();
  EXPECT_EQ(mgr->CurrentStamina(), 4);
  EXPECT_EQ(mgr->NextRecoveryTime(), now.AddSeconds(180));
}

}  // namespace
