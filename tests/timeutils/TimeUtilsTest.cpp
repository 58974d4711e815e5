// Duration texts, time stamps on the pinned wall clock, local dates and clock times in zones east
// and west of UTC, "is today" around local midnight, and login-day counting.
#include "Core/Utils/TimeUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {
using Core::Utils::TimeUtils;
using Engine::DateTime;
using Engine::WallClock;

// Checks the TimeUtils functions against fixed calendar moments, with both "now" and the local
// time zone under the test's control. PinUtc sets the wall clock and ScopedTimeZone the zone, and
// tests of local dates set both before they call TimeUtils. Both are state of the whole process,
// so the fixture unpins the clock after each test and the guard restores TZ at the end of its
// scope. Utc turns calendar fields into epoch seconds, which lets the case tables give stamps as
// readable UTC dates.
int64_t Utc(int y, int mo, int d, int h, int mi, int s) { return DateTime{y, mo, d, h, mi, s}.ToEpochSeconds(); }

// Sets the process's time zone for one test and puts the previous one back.
class ScopedTimeZone {
public:
  explicit ScopedTimeZone(const char* tz) {
    // Copied before setenv, which may make the pointer from getenv invalid. If TZ was not set,
    // _old stays empty and the destructor removes the variable, since an empty TZ is not the same
    // as none.
    if (const char* old = std::getenv("TZ")) _old = old;
    setenv("TZ", tz, 1);
    // The C library keeps its own copy of the zone, and localtime_r need not read TZ again, so a
    // change of the variable alone might have no effect.
    tzset();
  }
  ~ScopedTimeZone() {
    if (_old)
      setenv("TZ", _old->c_str(), 1);
    else
      unsetenv("TZ");
    // Brings the library's copy back in line with the restored variable.
    tzset();
  }

private:
  std::optional<std::string> _old;
};

// POSIX zone texts, so the test needs no time zone database: nine hours east, five hours west.
constexpr const char* kEast = "XET-9";
// POSIX gives the offset as what is added to local time to reach UTC, so the signs look reversed:
// "XET-9" is UTC+9 and "XWT+5" is UTC-5.
constexpr const char* kWest = "XWT+5";

class TimeUtilsTest : public ::testing::Test {
protected:
  // gtest calls this after a failed assertion too, so a pinned clock does not reach a later test,
  // such as the one that compares with the system clock.
  void TearDown() override { WallClock::Unpin(); }
};

TEST_F(TimeUtilsTest, DurationTexts) {
  struct Case {
    const char* name;
    std::function<std::string(int64_t)> format;
    int64_t seconds;
    const char* expected;
  };
  const auto hms = TimeUtils::SecondToHourStr;
  const auto withinHour = TimeUtils::SecondToMinuteStr;
  // SecondToHours gives minutes and seconds, whatever its name says.
  const auto minutes = TimeUtils::SecondToHours;
  // The three formats part at one hour. 3725 seconds are 1 h 2 min 5 s: SecondToHourStr gives
  // "01:02:05", SecondToMinuteStr drops the hour for "02:05", and SecondToHours goes on counting
  // minutes for "62:05". Hours do not wrap at a day, so 90061 gives "25:01:01", and a field grows
  // past two digits when it must. Negative input gives zero.
  const Case cases[] = {
      {"SecondToHourStr", hms, 0, "00:00:00"},
      {"SecondToHourStr", hms, 59, "00:00:59"},
      {"SecondToHourStr", hms, 3725, "01:02:05"},
      {"SecondToHourStr", hms, 90061, "25:01:01"},
      {"SecondToHourStr", hms, 360000, "100:00:00"},
      {"SecondToHourStr", hms, -5, "00:00:00"},
      {"SecondToMinuteStr", withinHour, 59, "00:59"},
      {"SecondToMinuteStr", withinHour, 3725, "02:05"},
      {"SecondToMinuteStr", withinHour, 3600, "00:00"},
      {"SecondToMinuteStr", withinHour, 7199, "59:59"},
      {"SecondToMinuteStr", withinHour, -1, "00:00"},
      {"SecondToHours", minutes, 9, "00:09"},
      {"SecondToHours", minutes, 59, "00:59"},
      {"SecondToHours", minutes, 245, "04:05"},
      {"SecondToHours", minutes, 599, "09:59"},
      {"SecondToHours", minutes, 600, "10:00"},
      {"SecondToHours", minutes, 3725, "62:05"},
      {"SecondToHours", minutes, 6000, "100:00"},
      {"SecondToHours", minutes, -30, "00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.format(c.seconds), c.expected) << c.name << "(" << c.seconds << ")";
}

TEST_F(TimeUtilsTest, TimeStampsFollowThePinnedWallClock) {
  WallClock::PinUtc(DateTime{2026, 3, 14, 10, 0, 0});
  EXPECT_EQ(TimeUtils::GetTimeBySecond(), 1773482400);
  EXPECT_EQ(TimeUtils::GetTimeBySecond2(), 1773482400);
  EXPECT_EQ(TimeUtils::GetTimeStampMilliSecond(), 1773482400000);
  // The result is not in milliseconds: it is the millisecond stamp times 10000, so in units of 100
  // nanoseconds, plus a fixed offset.
  EXPECT_EQ(TimeUtils::getCurrentTimeMs(), 1773482400000LL * 10000 + 116444736000000000LL);
}

TEST_F(TimeUtilsTest, UnpinnedMillisecondsAreTheSystemClocks) {
  using namespace std::chrono;
  // The clock runs on between calls, so the stamp can only be held between a reading before and
  // one after it.
  const int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const int64_t stamp = TimeUtils::GetTimeStampMilliSecond();
  const int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
}

TEST_F(TimeUtilsTest, LocalDatesAndClockTimesUseTheTimeZone) {
  struct Case {
    const char* zone;
    DateTime nowUtc;
    const char* today;
    const char* clock;
    const char* stampClock;  // FormatTime of 2026-03-14T10:00:00Z
  };
  // The moments are chosen so that the local date differs from the UTC date: 20:30 plus nine hours
  // is 05:30 on the 15th, and 02:05 on the 15th minus five hours is 21:05 on the 14th. The space
  // after the date is part of what nowTime returns.
  const Case cases[] = {
      {"UTC0", {2026, 3, 14, 20, 30, 0}, "2026-03-14 ", "20:30", "10:00"},
      {kEast, {2026, 3, 14, 20, 30, 0}, "2026-03-15 ", "05:30", "19:00"},
      {kWest, {2026, 3, 15, 2, 5, 0}, "2026-03-14 ", "21:05", "05:00"},
  };
  for (const auto& c : cases) {
    // Lives for one round of the loop, so the old zone is back before the next case sets its own.
    ScopedTimeZone zone(c.zone);
    WallClock::PinUtc(c.nowUtc);
    EXPECT_EQ(TimeUtils::nowTime(), c.today) << c.zone;
    EXPECT_EQ(TimeUtils::SecondToHourStr2(), c.clock) << c.zone;
    EXPECT_EQ(TimeUtils::FormatTime(Utc(2026, 3, 14, 10, 0, 0)), c.stampClock) << c.zone;
  }
}

TEST_F(TimeUtilsTest, IsTodayComparesLocalDatesAcrossLocalMidnight) {
  struct Case {
    const char* zone;
    DateTime nowUtc;
    int64_t stamp;
    bool today;
  };
  // A local day includes its first second and ends just before the next midnight. In the east the
  // 15th runs from 15:00:00 UTC on the 14th to 14:59:59 on the 15th; in the west the 14th runs
  // from 05:00:00 UTC to 04:59:59 on the 15th. A stamp later than now still counts as today if the
  // local date is the same.
  const Case cases[] = {
      // East: local midnight of the 15th is 15:00 UTC on the 14th; now is 00:30 local on the 15th.
      {kEast, {2026, 3, 14, 15, 30, 0}, Utc(2026, 3, 14, 15, 10, 0), true},  // UTC still says the 14th
      {kEast, {2026, 3, 14, 15, 30, 0}, Utc(2026, 3, 14, 15, 0, 0), true},
      {kEast, {2026, 3, 14, 15, 30, 0}, Utc(2026, 3, 14, 14, 59, 59), false},
      {kEast, {2026, 3, 14, 15, 30, 0}, Utc(2026, 3, 15, 14, 59, 59), true},
      {kEast, {2026, 3, 14, 15, 30, 0}, Utc(2026, 3, 15, 15, 0, 0), false},
      // West: now is 22:00 local on the 14th, already the 15th in UTC.
      {kWest, {2026, 3, 15, 3, 0, 0}, Utc(2026, 3, 15, 1, 0, 0), true},  // UTC says the 15th
      {kWest, {2026, 3, 15, 3, 0, 0}, Utc(2026, 3, 14, 5, 0, 0), true},
      {kWest, {2026, 3, 15, 3, 0, 0}, Utc(2026, 3, 14, 4, 59, 59), false},
      {kWest, {2026, 3, 15, 3, 0, 0}, Utc(2026, 3, 15, 5, 0, 0), false},
  };
  for (const auto& c : cases) {
    ScopedTimeZone zone(c.zone);
    WallClock::PinUtc(c.nowUtc);
    EXPECT_EQ(TimeUtils::IsToday(c.stamp), c.today) << c.zone << " now " << c.nowUtc.ToIso8601() << " stamp "
                                                    << DateTime::FromEpochSeconds(c.stamp).ToIso8601() << "Z";
  }
}

TEST_F(TimeUtilsTest, TimeStampsNoCalendarCanHoldGiveNoText) {
  ScopedTimeZone zone(kEast);
  // This many seconds is about 292 billion years, more than the int year of the C library's tm can
  // hold. FormatTime answers with an empty text, IsToday with false, and ToLocal reports the
  // failure by returning false.
  EXPECT_EQ(TimeUtils::FormatTime(LLONG_MAX), "");
  EXPECT_FALSE(TimeUtils::IsToday(LLONG_MAX));
  EXPECT_FALSE(TimeUtils::ToLocal(LLONG_MIN, nullptr));
}

TEST_F(TimeUtilsTest, LoginDaysCountBothEnds) {
  struct Case {
    DateTime first, current;
    int days;
  };
  // Only the dates count, and the first day is day 1, so the result is the difference in days plus
  // one. One second across midnight gives 2, and February 28 to March 1, 2024 gives 3 because the
  // 29th lies between.
  const Case cases[] = {
      {{2026, 3, 14, 8, 0, 0}, {2026, 3, 14, 20, 0, 0}, 1},
      {{2026, 3, 14, 18, 0, 0}, {2026, 3, 14, 8, 0, 0}, 1},  // same date, earlier time: still day 1
      {{2026, 3, 14, 23, 59, 59}, {2026, 3, 15, 0, 0, 0}, 2},
      {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 3},  // leap day
      {{2025, 12, 31, 0, 0, 0}, {2026, 1, 1, 0, 0, 0}, 2},
      {{1969, 12, 31, 0, 0, 0}, {1970, 1, 1, 0, 0, 0}, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TimeUtils::CalculateLoginDays(c.first, c.current), c.days)
        << c.first.ToIso8601() << " -> " << c.current.ToIso8601();
}

TEST_F(TimeUtilsTest, ALoginDateBeforeTheFirstIsRefused) {
  try {
    // Only one second back, but on an earlier date. An earlier time on the same date is accepted,
    // as the second case of the test above shows.
    TimeUtils::CalculateLoginDays(DateTime{2026, 3, 15, 0, 0, 0}, DateTime{2026, 3, 14, 23, 59, 59});
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    // The message is compared byte for byte, so a change of its wording has to be made here too.
    // An exception of another type is not caught here, and gtest reports it as a failure.
    EXPECT_STREQ(error.what(), "当前日期不能早于第一次登录日期。");
  }
}

}  // namespace
