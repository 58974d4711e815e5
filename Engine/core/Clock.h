#pragma once
// Frame clocks. The runtime asks its clock for the length of each frame: the real clock measures
// it, the fixed-step clock hands out the same step every frame so tests replay exactly and run as
// fast as the CPU allows.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

class IClock {
public:
  virtual ~IClock() = default;
  // Seconds that the frame about to run covers.
  virtual double NextFrameSeconds() = 0;
  // Waits until the frame should start (the real clock sleeps to hold the target frame rate).
  virtual void WaitForFrame(int targetFrameRate) {}
};

class RealClock : public IClock {
public:
  RealClock();
  double NextFrameSeconds() override;
  void WaitForFrame(int targetFrameRate) override;
  // Frames longer than this (a stall, a debugger stop) count as this long.
  double maxFrameSeconds = 0.1;
  // For a display that holds each present until its refresh (vsync): `presentedFrames` counts the
  // frames shown. After a frame that was presented the wait is over already and WaitForFrame only
  // starts the next period; after one that showed nothing (nothing changed) it sleeps as usual.
  void PaceByPresents(std::function<uint64_t()> presentedFrames) { _presentedFrames = std::move(presentedFrames); }

private:
  std::function<uint64_t()> _presentedFrames;
  uint64_t _lastPresented = 0;
  std::chrono::steady_clock::time_point _last;
  std::chrono::steady_clock::time_point _frameStart;
  bool _first = true;
};

class FixedStepClock : public IClock {
public:
  explicit FixedStepClock(double stepSeconds = 1.0 / 60.0) : step(stepSeconds) {}
  double NextFrameSeconds() override { return step; }
  double step;
};

// A stopwatch on the monotonic clock.
class Stopwatch {
public:
  void Start();
  void Stop();
  void Reset();
  void Restart() { Reset(); Start(); }
  bool IsRunning() const { return _running; }
  double ElapsedSeconds() const;
  int64_t ElapsedMilliseconds() const { return static_cast<int64_t>(ElapsedSeconds() * 1000.0); }

private:
  bool _running = false;
  std::chrono::steady_clock::time_point _start{};
  std::chrono::steady_clock::duration _accumulated{};
};

// A calendar date and time to the second.
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
  auto operator<=>(const DateTime&) const = default;

  // "YYYY-MM-DDTHH:MM:SS": one fixed, locale-independent text form.
  std::string ToIso8601() const;
  // Reads the form above back; false (and *out untouched) for anything else.
  static bool TryParseIso8601(const std::string& text, DateTime* out);
  // Seconds from 1970-01-01T00:00:00 treating the fields as UTC (for differences between times).
  int64_t ToEpochSeconds() const;
  static DateTime FromEpochSeconds(int64_t seconds);
  DateTime AddSeconds(int64_t seconds) const { return FromEpochSeconds(ToEpochSeconds() + seconds); }
};

// The wall clock. Tests may pin it to a chosen time.
class WallClock {
public:
  static DateTime NowLocal();
  static DateTime NowUtc();
  // Replaces the wall clock with a fixed UTC time (local time then equals UTC); nothing restores it.
  static void PinUtc(const DateTime& utc);
  static void Unpin();
};

}  // namespace Engine
