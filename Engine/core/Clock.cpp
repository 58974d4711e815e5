/*
 * Paces and measures frames on the monotonic clock, times spans with a stopwatch, and converts
 * between calendar dates and seconds. Frame length and frame pacing keep separate marks, _last and
 * _frameStart, so a wait never alters how the next frame is measured. The date code goes through a
 * day count in both directions, which parsing also uses to validate its input.
 */
#include "Engine/core/Clock.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <thread>

namespace Engine {

RealClock::RealClock() : _last(std::chrono::steady_clock::now()), _frameStart(_last) {}

// The first call gives 0, so time spent between construction and the first frame is not played.
// _last moves before the clamp, so the excess of a stall is dropped: with the limit at 0.1, a 2 s
// stall yields 0.1 and the next frame is measured normally.
double RealClock::NextFrameSeconds() {
  auto now = std::chrono::steady_clock::now();
  double dt = std::chrono::duration<double>(now - _last).count();
  _last = now;
  if (_first) {
    _first = false;
    return 0.0;
  }
  if (dt > maxFrameSeconds) dt = maxFrameSeconds;
  if (dt < 0) dt = 0;
  return dt;
}

void RealClock::WaitForFrame(int targetFrameRate) {
  const auto now = std::chrono::steady_clock::now();
  if (_presentedFrames) {
    const uint64_t presented = _presentedFrames();
    const bool shown = presented != _lastPresented;
    _lastPresented = presented;
    if (shown) {
      _frameStart = now;
      return;
    }
  }
  // Zero or less means no limit; leaving here also keeps the division below from seeing zero.
  if (targetFrameRate <= 0) {
    _frameStart = now;
    return;
  }
  const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
  // With a 20 ms period and _frameStart at 0, arriving at 30 is 10 late, so the start becomes 20
  // and the next frame is due at 40. Arriving at 45 is 25 late, so the start becomes 45.
  const auto due = _frameStart + period;
  if (due > now) {
    std::this_thread::sleep_until(due);
    // The next frame is due one period after this one was due, not after the wake: a wake a
    // little late then does not slow the rate below the target.
    _frameStart = due;
  } else {
    // Behind by more than a frame (a long frame, the machine busy): start counting afresh
    // rather than running frames back to back to catch up.
    _frameStart = now - due < period ? due : now;
  }
}

void Stopwatch::Start() {
  // A second Start must not move _start, or the span already running would be lost.
  if (_running) return;
  _running = true;
  _start = std::chrono::steady_clock::now();
}

void Stopwatch::Stop() {
  if (!_running) return;
  _accumulated += std::chrono::steady_clock::now() - _start;
  _running = false;
}

void Stopwatch::Reset() {
  _running = false;
  _accumulated = {};
}

double Stopwatch::ElapsedSeconds() const {
  auto total = _accumulated;
  if (_running) total += std::chrono::steady_clock::now() - _start;
  return std::chrono::duration<double>(total).count();
}

namespace {
// Days from 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years begin in March here, which puts the leap day last: January and February belong to the
  // year before.
  y -= m <= 2;
  // Rounds down for negative years too, so yoe stays within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing: day 1460 gives 1459 / 365 = 3, the 29 February that
  // ends year 3, where a plain division would say 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

std::optional<DateTime> g_pinned;

DateTime FromTm(const std::tm& t) {
  return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}
}  // namespace

std::string DateTime::ToIso8601() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

bool DateTime::TryParseIso8601(const std::string& text, DateTime* out) {
  if (text.size() != 19) return false;
  static const char pattern[] = "dddd-dd-ddTdd:dd:dd";
  for (size_t i = 0; i < 19; ++i) {
    if (pattern[i] == 'd') {
      if (text[i] < '0' || text[i] > '9') return false;
    } else if (text[i] != pattern[i]) {
      return false;
    }
  }
  auto num = [&](size_t at, size_t len) {
    int v = 0;
    for (size_t i = 0; i < len; ++i) v = v * 10 + (text[at + i] - '0');
    return v;
  };
  DateTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
  // The day has no upper limit yet: 2023-02-30 passes, comes back from the day count as 2023-03-02
  // and is refused below.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59) return false;
  // Reject days past the end of the month by round-tripping through the day count.
  if (FromEpochSeconds(t.ToEpochSeconds()) != t) return false;
  if (out) *out = t;
  return true;
}

int64_t DateTime::ToEpochSeconds() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
         minute * 60 + second;
}

DateTime DateTime::FromEpochSeconds(int64_t seconds) {
  // Rounds down so that rem is never negative: -1 gives day -1 and rem 86399, which is
  // 1969-12-31T23:59:59.
  int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  int64_t rem = seconds - days * 86400;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>((rem % 3600) / 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

DateTime WallClock::NowUtc() {
  if (g_pinned) return *g_pinned;
  std::time_t now = std::time(nullptr);
  std::tm t{};
  gmtime_r(&now, &t);
  return FromTm(t);
}

DateTime WallClock::NowLocal() {
  if (g_pinned) return *g_pinned;
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return FromTm(t);
}

void WallClock::PinUtc(const DateTime& utc) { g_pinned = utc; }
void WallClock::Unpin() { g_pinned.reset(); }

}  // namespace Engine
