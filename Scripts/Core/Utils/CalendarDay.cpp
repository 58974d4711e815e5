/*
 * Turns dates into text and day numbers and back, using the engine's epoch seconds at midnight as
 * the common ground. Stepping by a day and checking that a parsed date exists both rest on that
 * round trip, so month lengths and leap years need no code here. PinToday and Today share one
 * atomic number, so a pinned day is replaced in a single store.
 */
#include "Core/Utils/CalendarDay.h"

#include <atomic>
#include <charconv>
#include <cstdio>

#include "Engine/core/Clock.h"

namespace Core::Utils::Calendar {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// The pinned day as its day number plus one; 0 while nothing is pinned.
std::atomic<int32_t> g_pinned{0};

// The digit test comes first because from_chars alone would take a leading minus, and "-5" must
// not pass as a month.
bool ReadDigits(std::string_view text, int& out) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

Engine::DateTime Midnight(const Day& day) {
  Engine::DateTime t;
  t.year = day.year;
  t.month = day.month;
  t.day = day.day;
  return t;
}

}  // namespace

std::optional<Day> ParseDay(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  Day day;
  if (!ReadDigits(text.substr(0, 4), day.year) || !ReadDigits(text.substr(5, 2), day.month) ||
      !ReadDigits(text.substr(8, 2), day.day))
    return std::nullopt;
  if (day.year < FirstYear || day.year > LastYear || day.month < 1 || day.month > 12 || day.day < 1 || day.day > 31)
    return std::nullopt;
  // A day past the end of its month (2027-02-30) comes back as another day.
  if (FromDayNumber(DayNumber(day)) != day) return std::nullopt;
  return day;
}

std::string DayText(const Day& day) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", day.year, day.month, day.day);
  return buffer;
}

// Midnight is a whole multiple of 86400, so the division is exact: 1970-01-02 gives 86400 / 86400
// = 1. The last day, 9999-12-31, is number 2932896, well within int32.
int32_t DayNumber(const Day& day) { return static_cast<int32_t>(Midnight(day).ToEpochSeconds() / kSecondsPerDay); }

Day FromDayNumber(int32_t number) {
  Engine::DateTime t = Engine::DateTime::FromEpochSeconds(static_cast<int64_t>(number) * kSecondsPerDay);
  return Day{t.year, t.month, t.day};
}

Day NextDay(const Day& day) { return FromDayNumber(DayNumber(day) + 1); }
Day PreviousDay(const Day& day) { return FromDayNumber(DayNumber(day) - 1); }

Day Today() {
  // 1970-01-01 is day 0 and is stored as 1, which keeps it apart from "nothing pinned".
  if (int32_t pinned = g_pinned.load(); pinned > 0) return FromDayNumber(pinned - 1);
  Engine::DateTime now = Engine::WallClock::NowLocal();
  Day today{now.year, now.month, now.day};
  // A clock far outside the calendar shows the nearest day there is.
  if (today.year < FirstYear) return Day{FirstYear, 1, 1};
  if (today.year > LastYear) return Day{LastYear, 12, 31};
  return today;
}

void PinToday(std::optional<Day> day) { g_pinned.store(day ? DayNumber(*day) + 1 : 0); }

}  // namespace Core::Utils::Calendar
