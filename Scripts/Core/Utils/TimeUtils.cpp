#include "Core/Utils/TimeUtils.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <stdexcept>

namespace Core::Utils {
using Engine::DateTime;
using Engine::WallClock;

namespace {
// File time of 1970-01-01 00:00 UTC: 100-ns intervals from 1601-01-01.
constexpr int64_t kFileTimeOfUnixEpoch = 116444736000000000LL;

// At least two digits, leading zero below ten.
std::string Pad2(int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string ClockText(const DateTime& t) { return Pad2(t.hour) + ":" + Pad2(t.minute); }

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 to the calendar date of `t`.
int64_t DayNumber(const DateTime& t) {
  return FloorDiv(DateTime{t.year, t.month, t.day, 0, 0, 0}.ToEpochSeconds(), 86400);
}

bool SameDate(const DateTime& a, const DateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// The local date and time now, through the same conversion as any time stamp.
DateTime LocalNow() {
  DateTime local;
  if (TimeUtils::ToLocal(TimeUtils::GetTimeBySecond(), &local)) return local;
  return WallClock::NowLocal();
}
}  // namespace

bool TimeUtils::ToLocal(int64_t unixTimestamp, DateTime* local) {
  const std::time_t t = static_cast<std::time_t>(unixTimestamp);
  if (static_cast<int64_t>(t) != unixTimestamp) return false;
  std::tm parts{};
  if (!localtime_r(&t, &parts)) return false;
  if (parts.tm_year > INT_MAX - 1900) return false;
  if (local)
    *local = DateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                      std::min(parts.tm_sec, 59)};  // a leap second reads as :59
  return true;
}

int64_t TimeUtils::GetTimeStampMilliSecond() {
  using namespace std::chrono;
  const int64_t system = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const int64_t wall = WallClock::NowUtc().ToEpochSeconds();
  // The wall clock has whole seconds only: take the milliseconds from the system clock while the
  // two agree (they may straddle a second boundary), the wall clock's second when it is pinned.
  const int64_t systemSecond = FloorDiv(system, 1000);
  if (wall >= systemSecond - 1 && wall <= systemSecond + 1) return system;
  return wall * 1000;
}

int64_t TimeUtils::GetTimeBySecond() { return WallClock::NowUtc().ToEpochSeconds(); }

int64_t TimeUtils::GetTimeBySecond2() { return GetTimeBySecond(); }

int64_t TimeUtils::getCurrentTimeMs() { return GetTimeStampMilliSecond() * 10000 + kFileTimeOfUnixEpoch; }

std::string TimeUtils::nowTime() {
  const DateTime today = LocalNow();
  std::string year = std::to_string(today.year);
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  return year + "-" + Pad2(today.month) + "-" + Pad2(today.day) + " ";
}

std::string TimeUtils::FormatTime(int64_t unixTimestamp) {
  DateTime local;
  if (!ToLocal(unixTimestamp, &local)) return std::string();
  return ClockText(local);
}

std::string TimeUtils::SecondToHourStr2() { return ClockText(LocalNow()); }

std::string TimeUtils::SecondToHourStr(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  return Pad2(seconds / 3600) + ":" + Pad2(seconds % 3600 / 60) + ":" + Pad2(seconds % 60);
}

std::string TimeUtils::SecondToMinuteStr(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  return Pad2(seconds % 3600 / 60) + ":" + Pad2(seconds % 60);
}

std::string TimeUtils::SecondToHours(int64_t second_num) {
  second_num = std::max<int64_t>(second_num, 0);
  return Pad2(second_num / 60) + ":" + Pad2(second_num % 60);
}

int TimeUtils::CalculateLoginDays(const DateTime& firstLoginDate, const DateTime& currentDate) {
  const int64_t days = DayNumber(currentDate) - DayNumber(firstLoginDate);
  if (days < 0) throw std::invalid_argument("当前日期不能早于第一次登录日期。");
  return static_cast<int>(std::min<int64_t>(days + 1, INT_MAX));
}

bool TimeUtils::IsToday(int64_t timestamp) {
  DateTime stamp;
  if (!ToLocal(timestamp, &stamp)) return false;
  return SameDate(stamp, LocalNow());
}

}  // namespace Core::Utils
