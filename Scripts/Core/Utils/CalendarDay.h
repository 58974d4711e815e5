#pragma once
// Plain calendar dates, 1970-01-01 to 9999-12-31, for records kept per day (the daily board's wins).
// A day's number counts the days from 1970-01-01 (proleptic Gregorian calendar, integer arithmetic
// only), so every machine agrees on it whatever its locale or time zone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Core::Utils::Calendar {

struct Day {
  int year = 1970, month = 1, day = 1;
  bool operator==(const Day&) const = default;
  auto operator<=>(const Day&) const = default;
};

inline constexpr int FirstYear = 1970;
inline constexpr int LastYear = 9999;

// "2027-01-01" -> that day; none for any other text (another form, a day that does not exist,
// a year outside FirstYear..LastYear).
std::optional<Day> ParseDay(std::string_view text);
// "YYYY-MM-DD".
std::string DayText(const Day& day);
// Days from 1970-01-01 (which is 0).
int32_t DayNumber(const Day& day);
Day FromDayNumber(int32_t number);
Day NextDay(const Day& day);
Day PreviousDay(const Day& day);

// The player's local date (the wall clock), or the day pinned with PinToday (the command line's
// --date, tests).
Day Today();
void PinToday(std::optional<Day> day);

}  // namespace Core::Utils::Calendar
