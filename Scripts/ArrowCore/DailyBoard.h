#pragma once
// The board of the day: one board per calendar day, the same for every player on that day, made
// from the date alone by the level generator and proven clearable as levels past the pack are
// (LevelPack::MakeProvenBoard).
//
// A day is a plain calendar date, 1970-01-01 to 9999-12-31. Its day number D counts the days
// from 1970-01-01 (proleptic Gregorian calendar, integer arithmetic only), and attempt a of its
// board is seeded 1 000 001 000 + 1000 x D + a: above every seed of the level pack
// (level x 1000 + attempt, at most 1 000 000 999) and below 2^32 for every day of the range. The
// settings are the pack's settings of level 500, an 18 x 34 board (see docs/level-format.md).
//
// In the level store the daily board of day D is held under the number DailyKeyBase + D, far
// past the last level, so level play runs it like any stored level without ever taking it for
// one of the player's levels.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ArrowCore/ArrowGeneratorPack.h"
#include "Core/Utils/CalendarDay.h"

namespace Game::Mgr::DailyBoard {

using Core::Utils::Calendar::Day;
using Core::Utils::Calendar::DayNumber;
using Core::Utils::Calendar::DayText;
using Core::Utils::Calendar::FirstYear;
using Core::Utils::Calendar::FromDayNumber;
using Core::Utils::Calendar::LastYear;
using Core::Utils::Calendar::NextDay;
using Core::Utils::Calendar::ParseDay;
using Core::Utils::Calendar::PinToday;
using Core::Utils::Calendar::PreviousDay;
using Core::Utils::Calendar::Today;

inline constexpr uint32_t SeedBase = 1000001000u;
inline constexpr int32_t DailyKeyBase = 2000000000;
// The settings of this pack level make the daily board.
inline constexpr int32_t SettingsLevel = 500;

uint32_t SeedForDay(const Day& day, int32_t attempt);
ArrowCore::GeneratorSettings Settings();
// The proven board of `day`: attempts 0, 1, 2 ... as for levels past the pack. Runs on any thread.
ArrowCore::LevelPack::ProvenLevel MakeBoard(const Day& day);

// The level store's number for the daily board of `day`, and back.
int32_t StoreKey(const Day& day);
bool IsStoreKey(int32_t level);
std::optional<Day> DayOfStoreKey(int32_t level);

}  // namespace Game::Mgr::DailyBoard
