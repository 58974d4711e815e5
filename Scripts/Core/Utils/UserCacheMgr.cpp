/*
 * Creates each saved record when it is first needed, fills it through GetData and keeps owning it,
 * so callers get plain pointers they must not delete. The user and energy records load together in
 * InitSaveLocalData, while the daily record loads alone in its getter.
 */
#include "Core/Utils/UserCacheMgr.h"

#include "Engine/core/Log.h"

namespace Core::Utils {

void UserCacheMgr::InitSaveLocalData() {
  if (!_userData) {
    _userData = std::make_unique<Game::Datas::UserData>();
    _userData->GetData();
  }
  // Tested apart from the user record, so a repeated call creates only what is missing.
  if (!energyData) {
    energyData = std::make_unique<Game::Datas::EnergyData>();
    energyData->GetData();
  }
}

Game::Datas::UserData* UserCacheMgr::GetUserData() {
  if (!_userData) {
    Engine::Log::Warning("UserCacheMgr: records read before InitSaveLocalData; loading them now");
    InitSaveLocalData();
  }
  return _userData.get();
}

Game::Datas::EnergyData* UserCacheMgr::GetEnergyData() {
  if (!energyData) {
    Engine::Log::Warning("UserCacheMgr: records read before InitSaveLocalData; loading them now");
    InitSaveLocalData();
  }
  return energyData.get();
}

Game::Datas::DailyData* UserCacheMgr::GetDailyData() {
  if (!_dailyData) {
    _dailyData = std::make_unique<Game::Datas::DailyData>();
    _dailyData->GetData();
  }
  return _dailyData.get();
}

}  // namespace Core::Utils
