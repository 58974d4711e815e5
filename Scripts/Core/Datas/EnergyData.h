#pragma once
// The energy record: stamina points and the stamina manager's two time stamps. Stored as JSON
// under "EnergyData"; every setter writes the whole record at once.
//
// Time stamps are kept in one fixed, locale-independent form, "YYYY-MM-DDTHH:MM:SS" (local time,
// to the second; Engine::DateTime::ToIso8601). Text in any other form, stored or passed to a
// setter, counts as empty, which the stamina manager treats like a first run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Core/Base/BaseData.h"
#include "Engine/core/Clock.h"

namespace Game::Datas {

struct EnergyRunData {
  int32_t energy = 5;            // stamina points held
  std::string nextRecoveryTime;  // when the next point is due; empty when unknown
  std::string lastUpdateTime;    // the stamina manager's last save; empty when unknown
  bool operator==(const EnergyRunData&) const = default;
};

std::string WriteRecordJson(const EnergyRunData& record);
Core::Base::RecordParse ReadRecordJson(std::string_view text, EnergyRunData& record);

class EnergyData : public Core::Base::BaseData<EnergyRunData> {
public:
  static constexpr const char* SaveKey = "EnergyData";
  static constexpr int32_t MaxStamina = 5;

  std::string ZSaveKey() const override { return SaveKey; }
  void ZSaveKey(const std::string&) override {}
  // A new record is stored at once with 5 points; the cap is set in every case.
  void InitData(bool isNew) override;
  EnergyRunData CreateData() override;

  int GetEnergy();
  // Each of the three sets the points within [0, cap], dispatches RefreshEnergy (no parameters)
  // on the event bus, and saves.
  void SetEnergy(int energy);
  void AddEnergy(int energy);
  // Takes up to `energy` points off, never below 0; a negative amount takes nothing. `showTips`
  // has no effect.
  void SubEnergy(int energy, bool showTips = false);
  bool IsFullEnergy();

  // Read or set the time stamps; the setters save and dispatch nothing.
  std::string GetNextRecoveryTime();
  void SetNextRecoveryTime(const std::string& time);
  void SetNextRecoveryTime(const Engine::DateTime& time) { SetNextRecoveryTime(time.ToIso8601()); }
  std::string GetLastUpdateTime();
  void SetLastUpdateTime(const std::string& time);
  void SetLastUpdateTime(const Engine::DateTime& time) { SetLastUpdateTime(time.ToIso8601()); }

private:
  void ApplyEnergy(int64_t energy);
  int32_t _maxStamina = MaxStamina;
};

}  // namespace Game::Datas
