// The daily-board record: wins kept per day under a key of their own, the streak they make, and
// the records of the build before it (user and energy) left exactly as that build reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Datas/DailyData.h"
#include "Core/Datas/EnergyData.h"
#include "Core/Datas/UserData.h"
#include "RecordsFixture.h"

namespace {

namespace DB = Core::Utils::Calendar;
using Game::Datas::DailyData;

DB::Day D(const char* text) { return *DB::ParseDay(text); }

class DailyDataTest : public RecordsTest::RecordsFixture {};

TEST_F(DailyDataTest, TheStreakCountsConsecutiveDaysEndingTodayOrYesterday) {
  struct Case {
    std::vector<std::string> wins;
    const char* today;
    int streak;
    const char* why;
  };
  const std::vector<Case> cases = {
      {{}, "2027-01-01", 0, "nothing won"},
      {{"2027-01-01"}, "2027-01-01", 1, "today won"},
      {{"2027-01-01"}, "2027-01-02", 1, "yesterday won: the streak lives until today is over"},
      {{"2027-01-01"}, "2027-01-03", 0, "a day missed"},
      {{"2027-01-01", "2027-01-02"}, "2027-01-02", 2, "two days in a row"},
      {{"2027-01-01", "2027-01-02", "2027-01-04"}, "2027-01-04", 1, "a day skipped starts again"},
      {{"2027-01-01", "2027-01-02"}, "2027-01-01", 1, "a clock set back counts up to the day it shows"},
      {{"2026-12-30", "2026-12-31", "2027-01-01"}, "2027-01-01", 3, "across the end of a year"},
      {{"2028-02-28", "2028-02-29", "2028-03-01"}, "2028-03-01", 3, "across a leap day"},
      {{"2027-01-01", "garbage", "2027-1-2", "2027-01-02"}, "2027-01-02", 2, "entries that are not days count for nothing"},
  };
  for (const Case& c : cases) {
    Game::Datas::DailyRunData record{c.wins};
    store->SetString(DailyData::SaveKey, Game::Datas::WriteRecordJson(record));
    DailyData daily;
    EXPECT_EQ(daily.StreakOn(D(c.today)), c.streak) << c.why;
  }
}

TEST_F(DailyDataTest, AWinIsKeptOncePerDayInDateOrderAndSurvivesARestart) {
  {
    DailyData daily;
    EXPECT_EQ(daily.StreakOn(D("2027-01-01")), 0);
    EXPECT_EQ(Stored(DailyData::SaveKey), R"({"wins":[]})") << "a new record is stored at once";
    EXPECT_TRUE(daily.RecordWin(D("2027-01-03")));
    EXPECT_TRUE(daily.RecordWin(D("2027-01-01")));  // a clock set back: an earlier day won later
    EXPECT_FALSE(daily.RecordWin(D("2027-01-03"))) << "a day already kept is not kept twice";
    EXPECT_TRUE(daily.HasWon(D("2027-01-01")));
    EXPECT_FALSE(daily.HasWon(D("2027-01-02")));
  }
  EXPECT_EQ(Stored(DailyData::SaveKey), R"({"wins":["2027-01-01","2027-01-03"]})");
  OpenStore();
  DailyData again;
  std::vector<DB::Day> wins = again.Wins();
  EXPECT_EQ(wins, (std::vector<DB::Day>{D("2027-01-01"), D("2027-01-03")}));
}

TEST_F(DailyDataTest, RecordsOfTheBuildBeforeLoadUnchangedAndStayAsItReadsThem) {
  // The user and energy records as the build before the daily board wrote them.
  const std::string oldUser = R"({"level":42,"sfx":false,"music":true,"shake":true,"slide":0.25,"language":0,"guideStep":3,"theme":2,"abType":1})";
  const std::string oldEnergy = R"({"energy":3,"nextRecoveryTime":"2026-12-30T10:00:00","lastUpdateTime":"2026-12-30T09:30:00"})";
  store->SetString(Game::Datas::UserData::SaveKey, oldUser);
  store->SetString(Game::Datas::EnergyData::SaveKey, oldEnergy);

  Game::Datas::UserData user;
  Game::Datas::EnergyData energy;
  DailyData daily;
  EXPECT_EQ(user.GetLevel(), 42);
  EXPECT_EQ(user.GetTheme(), 2);
  EXPECT_EQ(energy.GetEnergy(), 3);
  EXPECT_EQ(daily.StreakOn(D("2027-01-01")), 0) << "an old store has no daily wins";
  EXPECT_TRUE(daily.RecordWin(D("2027-01-01")));

  // The old records are byte for byte what the build before wrote, so it reads every field of
  // them as before; the daily wins are under a key that build never reads.
  EXPECT_EQ(Stored(Game::Datas::UserData::SaveKey), oldUser);
  EXPECT_EQ(Stored(Game::Datas::EnergyData::SaveKey), oldEnergy);
  EXPECT_EQ(Stored(DailyData::SaveKey), R"({"wins":["2027-01-01"]})");
  for (const char* key : {"UserData.corrupt", "EnergyData.corrupt", "DailyData.corrupt"}) EXPECT_EQ(Stored(key), "<absent>") << key;
}

TEST_F(DailyDataTest, ADailyRecordFromALaterBuildOrDamagedNeverCostsTheOtherRecords) {
  const std::string user = RecordsTest::NewUserText(0);
  store->SetString(Game::Datas::UserData::SaveKey, user);
  struct Case {
    const char* stored;
    std::vector<std::string> wins;
    bool keptAside;
  };
  const std::vector<Case> cases = {
      {R"({"wins":["2027-01-01"],"bestHearts":{"2027-01-01":3}})", {"2027-01-01"}, false},  // a later build's extra key
      {R"({"wins":"2027-01-01"})", {}, true},                                                  // the wrong type
      {R"(not json)", {}, true},
  };
  const std::string backup = std::string(DailyData::SaveKey) + ".corrupt";
  for (const Case& c : cases) {
    store->Delete(backup);
    store->SetString(DailyData::SaveKey, c.stored);
    for (int start = 0; start < 2; ++start) {
      DailyData daily;
      EXPECT_EQ(daily.GetData().wins, c.wins) << c.stored;
    }
    EXPECT_EQ(Stored(backup) == c.stored, c.keptAside) << c.stored;
    // Kept aside once: the next start reads the clean record stored in its place.
    EXPECT_EQ(Stored(backup + ".2"), "<absent>") << c.stored;
    if (c.keptAside) EXPECT_EQ(Stored(DailyData::SaveKey), R"({"wins":[]})") << c.stored;
    EXPECT_EQ(Stored(Game::Datas::UserData::SaveKey), user) << c.stored;
  }
}

}  // namespace
