#pragma once
// Owner of the saved records for the whole run: one user record, one energy record, the
// daily-board record and the best hearts of the won levels. Every other part reaches the records
// through it and keeps no copies.
#include <memory>

#include "Core/Base/Singleton.h"
#include "Core/Datas/DailyData.h"
#include "Core/Datas/EnergyData.h"
#include "Core/Datas/LevelBestData.h"
#include "Core/Datas/UserData.h"

namespace Core::Utils {

class UserCacheMgr : public Base::StageAllSceneSingletonVisible<UserCacheMgr> {
public:
  // Loads or creates both records (user first, then energy). Boot calls it once; later calls keep
  // the records already loaded.
  void InitSaveLocalData();

  // The records; never null. Reading one before InitSaveLocalData loads both then, with a warning,
  // rather than failing.
  Game::Datas::UserData* GetUserData();
  Game::Datas::EnergyData* GetEnergyData();
  // The daily-board record, loaded on first use (it has its own key; the boot does not wait on it).
  Game::Datas::DailyData* GetDailyData();
  // The best hearts per level; each block loads when a level in it is first asked for.
  Game::Datas::LevelBests* GetLevelBests() { return &_levelBests; }

private:
  std::unique_ptr<Game::Datas::UserData> _userData;
  std::unique_ptr<Game::Datas::EnergyData> energyData;
  std::unique_ptr<Game::Datas::DailyData> _dailyData;
  Game::Datas::LevelBests _levelBests;
};

}  // namespace Core::Utils
