/*
 * Converts the daily record to and from JSON and answers questions about the days won. Wins are
 * stored as text; HasWon compares that text, while Wins and StreakOn parse it first. RecordWin is
 * the path that adds a day, and it saves at once.
 */
#include "Core/Datas/DailyData.h"

#include <algorithm>
#include <set>

#include "Engine/core/Json.h"

namespace Game::Datas {

UNSPOOL_JSON_FIELDS(DailyRunData, wins)

namespace DB = Core::Utils::Calendar;

std::string WriteRecordJson(const DailyRunData& record) { return Engine::Json::Write(record); }

Core::Base::RecordParse ReadRecordJson(std::string_view text, DailyRunData& record) {
  auto result = Engine::Json::Read<DailyRunData>(text);
  record = result.value;
  return {result.parsed, std::move(result.wrongMembers)};
}

void DailyData::InitData(bool isNew) {
  BaseData::InitData(isNew);
  if (isNew) SaveData();
}

std::vector<DailyData::Day> DailyData::Wins() {
  std::set<Day> days;
  for (const std::string& text : GetData().wins)
    if (auto day = DB::ParseDay(text)) days.insert(*day);
  // The set has already sorted the days and dropped repeats.
  return {days.begin(), days.end()};
}

bool DailyData::HasWon(const Day& day) {
  const std::string text = DB::DayText(day);
  const auto& wins = GetData().wins;
  return std::find(wins.begin(), wins.end(), text) != wins.end();
}

bool DailyData::RecordWin(const Day& day) {
  if (HasWon(day)) return false;
  auto& wins = GetData().wins;
  const std::string text = DB::DayText(day);
  // Date texts of one fixed width sort as their days do; entries that are not dates stay put.
  auto at = std::find_if(wins.begin(), wins.end(), [&text](const std::string& kept) { return DB::ParseDay(kept) && kept > text; });
  // Goes before the first later date, or at the end: 2027-01-02 lands between 2027-01-01 and
  // 2027-01-03.
  wins.insert(at, text);
  SaveData();
  return true;
}

int DailyData::StreakOn(const Day& today) {
  std::vector<Day> days = Wins();
  std::set<int32_t> won;
  for (const Day& d : days) won.insert(DB::DayNumber(d));
  int32_t end = DB::DayNumber(today);
  // With 1 to 3 January won, asking on the 4th steps back to the 3rd and counts 3; on the 5th it
  // steps back to the 4th, which is not won, and gives 0.
  if (!won.count(end)) --end;
  int streak = 0;
  while (won.count(end - streak)) ++streak;
  return streak;
}

}  // namespace Game::Datas
