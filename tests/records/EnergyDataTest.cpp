// The energy record: first run, the cap on every change with its one RefreshEnergy each, and the
// time stamps' single text form.
#include "Core/Datas/EnergyData.h"

#include <functional>

#include "RecordsFixture.h"

namespace {
using Engine::DateTime;
using Engine::LogLevel;
using Game::Datas::EnergyData;

class EnergyDataTest : public RecordsTest::RecordsFixture {};

// Builds the whole stored text in compact form and in the record's member order, so a test
// compares exact strings and also notices an added or reordered member. With the default stamps,
// EnergyText(5) is the same text as kNewEnergyText.
std::string EnergyText(int energy, const char* next = "", const char* last = "") {
  return R"({"energy":)" + std::to_string(energy) + R"(,"nextRecoveryTime":")" + next + R"(","lastUpdateTime":")" +
         last + "\"}";
}

TEST_F(EnergyDataTest, FirstRunStoresFivePointsAndEmptyTimes) {
  EnergyData energy;
  EXPECT_EQ(energy.GetEnergy(), 5);
  EXPECT_TRUE(energy.IsFullEnergy());
  EXPECT_EQ(energy.GetNextRecoveryTime(), "");
  EXPECT_EQ(Stored(EnergyData::SaveKey), RecordsTest::kNewEnergyText);
}

TEST_F(EnergyDataTest, LoadedRecordIsNotWrittenAtStart) {
  // The spaces make this text differ from the compact form a save produces, so any write during
  // loading would show in the last comparison.
  const std::string stored = R"({ "energy": 2 })";
  store->SetString(EnergyData::SaveKey, stored);
  EnergyData energy;
  EXPECT_EQ(energy.GetEnergy(), 2);
  EXPECT_FALSE(energy.IsFullEnergy());
  EXPECT_EQ(Stored(EnergyData::SaveKey), stored);
}

TEST_F(EnergyDataTest, EveryChangeIsCappedStoredAndDispatchesRefreshEnergyOnce) {
  struct Case {
    const char* name;
    int stored;
    std::function<void(EnergyData&)> change;
    int expected;
  };
  // Two rows are less plain. AddEnergy(-9) at 3 would reach -6 and stops at 0. SubEnergy(-4) at 3
  // would reach 7 by plain subtraction, yet 3 is expected, not the cap of 5: a negative amount
  // takes nothing away and gives nothing, but still stores and dispatches once.
  const Case cases[] = {
      {"SetEnergy(9)", 3, [](EnergyData& e) { e.SetEnergy(9); }, 5},
      {"SetEnergy(2)", 5, [](EnergyData& e) { e.SetEnergy(2); }, 2},
      {"AddEnergy(2) at 4", 4, [](EnergyData& e) { e.AddEnergy(2); }, 5},
      {"AddEnergy(2) at 1", 1, [](EnergyData& e) { e.AddEnergy(2); }, 3},
      {"SubEnergy(3) at 2", 2, [](EnergyData& e) { e.SubEnergy(3, true); }, 0},
      {"SubEnergy(1) at 4", 4, [](EnergyData& e) { e.SubEnergy(1, false); }, 3},
      // Negative amounts never push the count below 0 or above the cap.
      {"SetEnergy(-2)", 3, [](EnergyData& e) { e.SetEnergy(-2); }, 0},
      {"AddEnergy(-9) at 3", 3, [](EnergyData& e) { e.AddEnergy(-9); }, 0},
      {"SubEnergy(-4) at 3", 3, [](EnergyData& e) { e.SubEnergy(-4, false); }, 3},
  };
  for (const auto& c : cases) {
    store->SetString(EnergyData::SaveKey, EnergyText(c.stored));
    EnergyData energy;
    // The record is loaded before counting starts, so the count covers the change alone.
    energy.GetData();
    // Listeners of earlier rows stay registered, but each has its own counter, so this one starts
    // at 0.
    int* refreshes = CountRefreshEnergy();
    c.change(energy);
    EXPECT_EQ(*refreshes, 1) << c.name;
    EXPECT_EQ(energy.GetEnergy(), c.expected) << c.name;
    EXPECT_EQ(Stored(EnergyData::SaveKey), EnergyText(c.expected)) << c.name;
  }
}

TEST_F(EnergyDataTest, TimeStampsAreStoredInOneFormAndDispatchNothing) {
  EnergyData energy;
  int* refreshes = CountRefreshEnergy();
  energy.SetNextRecoveryTime(DateTime{2026, 3, 4, 5, 6, 7});
  energy.SetLastUpdateTime("2026-03-04T05:01:07");
  EXPECT_EQ(*refreshes, 0);
  EXPECT_EQ(Stored(EnergyData::SaveKey), EnergyText(5, "2026-03-04T05:06:07", "2026-03-04T05:01:07"));

  DateTime back;
  // A new EnergyData reads the stamp back, so the parse covers the stored text and not a value
  // still held in memory.
  ASSERT_TRUE(DateTime::TryParseIso8601(EnergyData().GetNextRecoveryTime(), &back));
  EXPECT_EQ(back, (DateTime{2026, 3, 4, 5, 6, 7}));
}

TEST_F(EnergyDataTest, TimeStampsInAnyOtherFormCountAsEmpty) {
  store->SetString(EnergyData::SaveKey,
                   R"({"energy":3,"nextRecoveryTime":"03/04/2026 05:06:07","lastUpdateTime":"2026-03-04T05:01:07"})");
  // Only the stamp in the slash form is dropped; the other stamp and the energy beside it still
  // load.
  EnergyData energy;
  EXPECT_EQ(energy.GetNextRecoveryTime(), "");
  EXPECT_EQ(energy.GetLastUpdateTime(), "2026-03-04T05:01:07");
  EXPECT_EQ(energy.GetEnergy(), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "EnergyData: nextRecoveryTime \"03/04/2026 05:06:07\" is not a time stamp of the form "
                           "YYYY-MM-DDTHH:MM:SS; it counts as empty"));

  // The setter holds to the same form as loading. Both stamps are now empty, so the stored text
  // equals EnergyText(3) with its default arguments.
  energy.SetLastUpdateTime("yesterday");
  EXPECT_EQ(energy.GetLastUpdateTime(), "");
  EXPECT_EQ(Stored(EnergyData::SaveKey), EnergyText(3));
}
}  // namespace
