/*
 * Loads, checks and changes the stored stamina record. Changes to the points go through
 * ApplyEnergy, which bounds the value, tells the listeners and saves, so the public methods only
 * work out the wanted total. Time stamps pass through NormalizedTimeStamp both when the JSON is
 * read and in the setters, so what they store is either a valid stamp or an empty string.
 */
#include "Core/Datas/EnergyData.h"

#include <algorithm>

#include "Core/Mgr/EventMgr.h"
#include "Engine/assets/AssetAddress.h"
#include "Engine/core/Json.h"
#include "Engine/core/Log.h"

namespace Game::Datas {

UNSPOOL_JSON_FIELDS(EnergyRunData, energy, nextRecoveryTime, lastUpdateTime)

namespace {
// Empty text passes too, so an unset stamp raises no warning.
bool IsTimeStamp(const std::string& text) {
  Engine::DateTime parsed;
  return text.empty() || Engine::DateTime::TryParseIso8601(text, &parsed);
}

// Stored text comes from outside: in a log line it is escaped (a line break in it must not forge
// a line) and cut short.
std::string Printable(const std::string& text) {
  constexpr size_t kMax = 40;
  std::string shown = Engine::PrintableAddress(std::string_view(text).substr(0, kMax));
  if (text.size() > kMax) shown += "...";
  return shown;
}

// A stored or given time stamp in another form reads as empty.
std::string NormalizedTimeStamp(const std::string& text, const char* member) {
  if (IsTimeStamp(text)) return text;
  Engine::Log::Warning(std::string("EnergyData: ") + member + " \"" + Printable(text) +
                       "\" is not a time stamp of the form YYYY-MM-DDTHH:MM:SS; it counts as empty");
  return std::string();
}
}  // namespace

std::string WriteRecordJson(const EnergyRunData& record) { return Engine::Json::Write(record); }

// A bad stamp is only emptied and logged; it changes neither the parsed flag nor the list of wrong
// members handed back.
Core::Base::RecordParse ReadRecordJson(std::string_view text, EnergyRunData& record) {
  auto result = Engine::Json::Read<EnergyRunData>(text);
  record = result.value;
  record.nextRecoveryTime = NormalizedTimeStamp(record.nextRecoveryTime, "nextRecoveryTime");
  record.lastUpdateTime = NormalizedTimeStamp(record.lastUpdateTime, "lastUpdateTime");
  return {result.parsed, std::move(result.wrongMembers)};
}

void EnergyData::InitData(bool isNew) {
  BaseData::InitData(isNew);
  if (isNew) {
    data->energy = MaxStamina;
    SaveData();
  }
  _maxStamina = MaxStamina;
}

EnergyRunData EnergyData::CreateData() { return EnergyRunData{}; }

int EnergyData::GetEnergy() { return GetData().energy; }

// Takes 64 bits so that a caller can pass a sum that would not fit an int. The event goes out
// after the new value is in the record, and the save comes last.
void EnergyData::ApplyEnergy(int64_t energy) {
  GetData().energy = static_cast<int32_t>(std::clamp<int64_t>(energy, 0, _maxStamina));
  Core::Mgr::EventMgr::Create()->DispatchEvent(Core::Mgr::EventName::RefreshEnergy);
  SaveData();
}

void EnergyData::SetEnergy(int energy) { ApplyEnergy(energy); }

void EnergyData::AddEnergy(int energy) { ApplyEnergy(static_cast<int64_t>(GetData().energy) + energy); }

void EnergyData::SubEnergy(int energy, bool showTips) {
  int32_t held = GetData().energy;
  // With 2 held and 5 asked, 2 are taken and 0 remain. A negative held value counts as 0 here, and
  // ApplyEnergy then raises it to 0.
  int64_t taken = std::clamp<int64_t>(energy, 0, std::max(held, 0));
  ApplyEnergy(held - taken);
}

bool EnergyData::IsFullEnergy() { return GetData().energy == _maxStamina; }

std::string EnergyData::GetNextRecoveryTime() { return GetData().nextRecoveryTime; }

void EnergyData::SetNextRecoveryTime(const std::string& time) {
  GetData().nextRecoveryTime = NormalizedTimeStamp(time, "nextRecoveryTime");
  SaveData();
}

std::string EnergyData::GetLastUpdateTime() { return GetData().lastUpdateTime; }

void EnergyData::SetLastUpdateTime(const std::string& time) {
  GetData().lastUpdateTime = NormalizedTimeStamp(time, "lastUpdateTime");
  SaveData();
}

}  // namespace Game::Datas
