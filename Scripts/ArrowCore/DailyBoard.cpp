/*
 * Derives the generator seeds, the board and the store number of a day from its day number, so
 * nothing has to be saved to get them again.
 */
#include "ArrowCore/DailyBoard.h"

namespace Game::Mgr::DailyBoard {

uint32_t SeedForDay(const Day& day, int32_t attempt) {
  // Day number 1, attempt 2 gives 1000002002; attempts below 1000 stay clear of the next day's
  // seeds.
  return SeedBase + 1000u * static_cast<uint32_t>(DayNumber(day)) + static_cast<uint32_t>(attempt);
}

ArrowCore::GeneratorSettings Settings() { return ArrowCore::LevelPack::SettingsForLevel(SettingsLevel); }

ArrowCore::LevelPack::ProvenLevel MakeBoard(const Day& day) {
  return ArrowCore::LevelPack::MakeProvenBoard(Settings(), [day](int32_t attempt) { return SeedForDay(day, attempt); });
}

int32_t StoreKey(const Day& day) { return DailyKeyBase + DayNumber(day); }

bool IsStoreKey(int32_t level) { return DayOfStoreKey(level).has_value(); }

std::optional<Day> DayOfStoreKey(int32_t level) {
  static const int32_t last = StoreKey(Day{LastYear, 12, 31});
  if (level < DailyKeyBase || level > last) return std::nullopt;
  return FromDayNumber(level - DailyKeyBase);
}

}  // namespace Game::Mgr::DailyBoard
