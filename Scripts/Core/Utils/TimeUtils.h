#pragma once
// Time stamps and duration texts.
//
// "Now" is the instant of the engine's wall clock (Engine::WallClock::NowUtc, which tests can pin);
// every local date or clock time is that instant, or the given Unix time stamp, converted through
// the device's time zone (the process's TZ). Both sides of a date comparison therefore go through
// the same conversion.
//
// Duration texts take whole seconds; a negative duration reads as zero.
#include <cstdint>
#include <string>

#include "Engine/core/Clock.h"

namespace Core::Utils {

class TimeUtils {
public:
  TimeUtils() = delete;

  // Milliseconds since 1970-01-01 00:00 UTC. While the wall clock is pinned, the pinned second.
  static int64_t GetTimeStampMilliSecond();
  // The same in whole seconds.
  static int64_t GetTimeBySecond();
  static int64_t GetTimeBySecond2();
  // The current time as a file time: 100-nanosecond intervals since 1601-01-01 00:00 UTC.
  static int64_t getCurrentTimeMs();

  // Today's local date, "yyyy-MM-dd " (with the trailing blank).
  static std::string nowTime();
  // Local clock time of a Unix time stamp in seconds, "HH:mm"; empty for a time stamp that no
  // calendar date can hold.
  static std::string FormatTime(int64_t unixTimestamp);
  // The current local clock time, "HH:mm".
  static std::string SecondToHourStr2();

  // "HH:MM:SS", hours not wrapped at 24 (90061 gives 25:01:01).
  static std::string SecondToHourStr(int64_t seconds);
  // "MM:SS" of the minutes and seconds within the hour; whole hours are dropped (3725 gives 02:05).
  static std::string SecondToMinuteStr(int64_t seconds);
  // "MM:SS" with the minutes not wrapped (3725 gives 62:05, 59 gives 00:59).
  static std::string SecondToHours(int64_t second_num);

  // Calendar days from the first date to the current one, both counted (the same day gives 1); the
  // clock times are ignored. Throws std::invalid_argument with the message
  // "当前日期不能早于第一次登录日期。" when the current date is earlier.
  static int CalculateLoginDays(const Engine::DateTime& firstLoginDate, const Engine::DateTime& currentDate);

  // True when the Unix time stamp (seconds) falls on today's local calendar date. Both dates are
  // local: a stamp taken just after local midnight is today even where UTC is still yesterday.
  static bool IsToday(int64_t timestamp);

  // The local date and time of a Unix time stamp; false when no calendar date can hold it.
  static bool ToLocal(int64_t unixTimestamp, Engine::DateTime* local);
};

}  // namespace Core::Utils
