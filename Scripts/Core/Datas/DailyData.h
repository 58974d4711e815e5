#pragma once
// The daily-board record: the days whose board the player has cleared. Stored as JSON under
// "DailyData", beside the user and energy records (which it never touches), as
//   {"wins":["2027-01-01","2027-01-02"]}
// in date order, each day once. A win is only ever added: no clock, however it is set, removes or
// changes a day already kept. Entries that are not dates of the form YYYY-MM-DD (a damaged or
// edited record) are kept as they are and count for nothing.
#include <string>
#include <string_view>
#include <vector>

#include "Core/Base/BaseData.h"
#include "Core/Utils/CalendarDay.h"

namespace Game::Datas {

struct DailyRunData {
  std::vector<std::string> wins;  // days cleared, "YYYY-MM-DD", oldest first
  bool operator==(const DailyRunData&) const = default;
};

std::string WriteRecordJson(const DailyRunData& record);
Core::Base::RecordParse ReadRecordJson(std::string_view text, DailyRunData& record);

class DailyData : public Core::Base::BaseData<DailyRunData> {
public:
  using Day = Core::Utils::Calendar::Day;
  static constexpr const char* SaveKey = "DailyData";

  std::string ZSaveKey() const override { return SaveKey; }
  void ZSaveKey(const std::string&) override {}
  DailyRunData CreateData() override { return DailyRunData{}; }
  // A new record is stored at once: a stored text that could not be read (kept under its backup
  // key by BaseData) is then replaced by a clean record instead of being copied aside again at
  // every start.
  void InitData(bool isNew) override;

  bool HasWon(const Day& day);
  // Keeps the win of `day` and saves; false (nothing written) when that day was kept already.
  bool RecordWin(const Day& day);
  // Consecutive days cleared up to `today`: the run that ends on `today` when it is cleared, else
  // the run that ends the day before (a streak stays alive until the day is over), else 0.
  int StreakOn(const Day& today);
  // Days cleared, oldest first (entries that are not dates left out).
  std::vector<Day> Wins();
};

}  // namespace Game::Datas
