/*
 * Keeps the player's progress and settings in one record and writes it back after a change.
 * Getters read the record in memory, while setters change one member and save the whole. AddLevel
 * and addGuideStep add through AddClamped, and ReachLevel can only raise the level. SavedTheme
 * stands apart: it parses the stored text into a local record and touches no UserData object.
 */
#include "Core/Datas/UserData.h"

#include <algorithm>
#include <limits>

#include "Core/Utils/ICacheUtils.h"
#include "Engine/core/Json.h"
#include "Engine/core/Log.h"
#include "Engine/core/Random.h"

namespace Game::Datas {

UNSPOOL_JSON_FIELDS(UserRunData, level, sfx, music, shake, slide, language, guideStep, theme, abType)

std::string WriteRecordJson(const UserRunData& record) { return Engine::Json::Write(record); }

// The record is replaced even when parsing fails, so a caller must look at the parsed flag, as
// SavedTheme does.
Core::Base::RecordParse ReadRecordJson(std::string_view text, UserRunData& record) {
  auto result = Engine::Json::Read<UserRunData>(text);
  record = result.value;
  return {result.parsed, std::move(result.wrongMembers)};
}

namespace {
// Counters grow by small steps; the sum is held in range rather than wrapping around.
int32_t AddClamped(int32_t a, int32_t b) {
  // Adding in 64 bits keeps the sum exact before the clamp: 2147483647 + 1 stays 2147483647.
  int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
}  // namespace

void UserData::InitData(bool isNew) {
  BaseData::InitData(isNew);
  SaveData();
}

UserRunData UserData::CreateData() {
  UserRunData record;
  int randomInt = Engine::Random::Range(0, 2);
  record.abType = randomInt;
  Engine::Log::Info("=-======randomInt=====" + std::to_string(randomInt));
  return record;
}

int UserData::SavedTheme() {
  std::optional<std::string> text = Core::Utils::ICacheUtils::GetData(SaveKey);
  UserRunData record;
  // The order of the tests matters: the text is dereferenced only once it is known to exist.
  if (!text || !ReadRecordJson(*text, record).parsed) return 1;
  // Any value other than 2 gives 1, so a stored 0 or 3 still names one of the two themes.
  return record.theme == 2 ? 2 : 1;
}

int UserData::GetLevel() { return GetData().level; }

int UserData::AddLevel(int val) {
  GetData().level = AddClamped(GetData().level, val);
  SaveData();
  return data->level;
}

int UserData::ReachLevel(int level) {
  // With level 7 held, a call with 5 writes nothing and returns 7.
  if (GetData().level < level) {
    data->level = level;
    SaveData();
  }
  return data->level;
}

bool UserData::GetSfx() { return GetData().sfx; }
void UserData::SetSfx(bool val) {
  GetData().sfx = val;
  SaveData();
}

bool UserData::GetMusic() { return GetData().music; }
void UserData::SetMusic(bool val) {
  GetData().music = val;
  SaveData();
}

bool UserData::GetShake() { return GetData().shake; }
void UserData::SetShake(bool val) {
  GetData().shake = val;
  SaveData();
}

float UserData::GetSlide() { return GetData().slide; }
void UserData::SetSlide(float val) {
  GetData().slide = val;
  SaveData();
}

int UserData::GetLanguage() { return GetData().language; }
void UserData::SetLanguage(int val) {
  GetData().language = val;
  SaveData();
}

int UserData::GetTheme() { return GetData().theme; }
void UserData::SetTheme(int val) {
  GetData().theme = val;
  SaveData();
}

int UserData::GetGuideStep() { return GetData().guideStep; }
void UserData::addGuideStep(int val) {
  GetData().guideStep = AddClamped(GetData().guideStep, val);
  SaveData();
}

int UserData::GetAbType() { return GetData().abType; }

}  // namespace Game::Datas
