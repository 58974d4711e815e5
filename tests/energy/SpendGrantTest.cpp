// Spending, granting and changing the cap or the interval: counts, the stored record, the change
// notification, and the refused amounts.
#include <climits>

#include "EnergyFixture.h"

namespace {
using namespace EnergyTest;
using Engine::LogLevel;
using Changes = std::vector<std::pair<int, int>>;

// Adds nothing to the fixture but a suite name; googletest builds a fresh fixture for each TEST_F,
// so only the loops below have to reset state themselves.
class SpendGrantTest : public EnergyFixture {};

TEST_F(SpendGrantTest, TryUseStaminaSpendsOnlyWhatThereIs) {
  struct Case {
    int held, amount;
    bool spent;
    int after;
    int64_t next;  // seconds from start
    LogLevel level;
    const char* line;
  };
  // The recovery time depends on where the count lands: 5 - 1 = 4 moves it to 300, while 5 - 2 = 3
  // keeps the stored 100. Refused rows repeat the held count and the stored time.
  const Case cases[] = {
      // Dropping from full by one restarts the interval from now.
      {5, 1, true, 4, 300, LogLevel::Info, "消耗 1 点体力，剩余 4/5"},
      {3, 3, true, 0, 100, LogLevel::Info, "消耗 3 点体力，剩余 0/5"},
      {5, 2, true, 3, 100, LogLevel::Info, "消耗 2 点体力，剩余 3/5"},
      {1, 2, false, 1, 100, LogLevel::Warning, "体力不足！"},
      {0, 1, false, 0, 100, LogLevel::Warning, "体力不足！"},
      {3, -1, false, 3, 100, LogLevel::Warning, "EnergyMgr: TryUseStamina(-1) refused: the amount is negative"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.held) + " held, " + std::to_string(c.amount) + " asked");
    runtime.reset();  // the old runtime goes first: runtimes nest
    // Assigning this without the reset above would construct the new runtime while the old one is
    // still alive.
    runtime = std::make_unique<Engine::Runtime>();
    changes.clear();
    log.Clear();
    StoreRecord(c.held, At(100), At(0));
    EnergyMgr* mgr = StartManager();
    // Taken after the start, so that anything starting writes is not mistaken for an effect of the
    // refused spend.
    const std::string before = Stored();

    EXPECT_EQ(mgr->TryUseStamina(c.amount), c.spent);
    EXPECT_EQ(mgr->CurrentStamina(), c.after);
    EXPECT_EQ(SecondsFromStart(mgr->NextRecoveryTime()), c.next);
    EXPECT_TRUE(log.Contains(c.level, c.line));
    if (c.spent) {
      // Comparing the whole list also proves that one spend notifies exactly once and that
      // starting adds no notification.
      EXPECT_EQ(changes, (Changes{{c.after, 5}}));
      EXPECT_EQ(Stored(), EnergyText(c.after, At(c.next), At(0)));
    } else {
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(Stored(), before);
    }
  }
}

TEST_F(SpendGrantTest, AddStaminaStopsAtTheCap) {
  struct Case {
    int held, amount, after;
    bool raised;
  };
  // INT_MAX on top of 3 would overflow a plain int sum, yet must end at 5. A grant of 0 still
  // notifies with the count unchanged; a negative one does not.
  const Case cases[] = {
      {2, 2, 4, true}, {4, 3, 5, true}, {3, INT_MAX, 5, true}, {3, 0, 3, true}, {3, -2, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.held) + " held, " + std::to_string(c.amount) + " granted");
    runtime.reset();  // the old runtime goes first: runtimes nest
    runtime = std::make_unique<Engine::Runtime>();
    changes.clear();
    StoreRecord(c.held, At(100), At(0));
    EnergyMgr* mgr = StartManager();

    mgr->AddStamina(c.amount);
    EXPECT_EQ(mgr->CurrentStamina(), c.after);
    // The stored recovery time stays at 100 even when the grant fills the count.
    EXPECT_EQ(Stored(), EnergyText(c.after, At(100), At(0)));
    EXPECT_EQ(changes, (c.raised ? Changes{{c.after, 5}} : Changes{}));
  }
}

TEST_F(SpendGrantTest, ALowerCapTrimsTheCountAndAHigherOneMeetsTheRecordsCap) {
  EnergyMgr* mgr = StartManager();  // first run: 5 points
  mgr->SetMaxStamina(3);
  EXPECT_EQ(mgr->MaxStamina(), 3);
  EXPECT_EQ(mgr->CurrentStamina(), 3);
  EXPECT_EQ(mgr->GetFormattedTimeRemaining(), "");  // full at the new cap
  EXPECT_EQ(Stored(), EnergyText(3, At(0), At(0)));

  // Above the record's own cap of 5 the stored count wins: the re-read brings 8 back to 5.
  mgr->SetMaxStamina(10);
  // 3 + 5 = 8 fits the cap of 10, so only the record's cap can explain the 5 expected next.
  mgr->AddStamina(5);
  EXPECT_EQ(mgr->CurrentStamina(), 5);
  // The list is not cleared in this test, so a single entry also shows that neither cap change
  // notified, not even the trim from 5 to 3.
  EXPECT_EQ(changes, (Changes{{5, 10}}));
  EXPECT_EQ(Stored(), EnergyText(5, At(0), At(0)));

  mgr->SetMaxStamina(-1);
  EXPECT_EQ(mgr->MaxStamina(), 10);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "EnergyMgr: SetMaxStamina(-1) refused: a cap cannot be negative"));
}

TEST_F(SpendGrantTest, IntervalsBelowOneSecondAreRefused) {
  EnergyMgr* mgr = StartManager();
  mgr->SetRecoveryInterval(60);
  EXPECT_EQ(mgr->RecoveryInterval(), 60);
  // The interval was set to 60 first, so a refused value must leave that setting in place.
  for (int bad : {0, -300}) {
    mgr->SetRecoveryInterval(bad);
    EXPECT_EQ(mgr->RecoveryInterval(), 60) << bad;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "EnergyMgr: SetRecoveryInterval(0) refused: an interval is at least one second"));
}

TEST_F(SpendGrantTest, NothingChangesBeforeTheSystemStarts) {
  StoreRecord(3, At(100), At(0));
  Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
  EnergyMgr* mgr = EnergyMgr::Create();
  EXPECT_FALSE(mgr->TryUseStamina(1));
  mgr->AddStamina(1);
  // A cap of 2 is below the 3 stored, so a trim would show in the record.
  mgr->SetMaxStamina(2);
  // Pause and quit must not write the record either while the system is not running.
  runtime->SendApplicationPause(true);
  runtime->SendApplicationQuit();
  EXPECT_FALSE(mgr->IsRunning());
  EXPECT_EQ(Stored(), EnergyText(3, At(100), At(0)));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "EnergyMgr: TryUseStamina before InitializeStaminaSystem; nothing is spent"));
}

}  // namespace
