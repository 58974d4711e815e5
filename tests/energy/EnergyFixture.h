#pragma once
// A fresh store in a scratch directory, a fresh event bus, a runtime on the fixed-step clock and a
// pinned wall clock that the test moves second by second, running one second of frames each time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/Mgr/EventMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/core/Clock.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/store/KeyValueStore.h"
#include "Core/Datas/EnergyData.h"
#include "Game/Mgr/EnergyMgr.h"
#include "store/StoreTestSupport.h"

namespace EnergyTest {
using Engine::DateTime;
using Game::Mgr::EnergyMgr;

// 2026-03-14 10:00:00 on the pinned clock (local time equals UTC while pinned).
inline const DateTime kStart{2026, 3, 14, 10, 0, 0};

inline std::string At(int64_t secondsFromStart) { return kStart.AddSeconds(secondsFromStart).ToIso8601(); }

inline std::string EnergyText(int energy, const std::string& next, const std::string& last) {
  return R"({"energy":)" + std::to_string(energy) + R"(,"nextRecoveryTime":")" + next + R"(","lastUpdateTime":")" +
         last + "\"}";
}

class EnergyFixture : public ::testing::Test {
protected:
  void SetUp() override {
    store = Engine::KeyValueStore::Open(dir.path());
    Engine::KeyValueStore::SetCurrent(store.get());
    Core::Mgr::EventMgr::Create();
    runtime = std::make_unique<Engine::Runtime>();
    Pin(kStart);
  }
  void TearDown() override {
    runtime.reset();
    Core::Mgr::EventMgr::Terminate();
    Engine::KeyValueStore::SetCurrent(nullptr);
    Engine::WallClock::Unpin();
  }

  void Pin(const DateTime& t) {
    now = t;
    Engine::WallClock::PinUtc(t);
  }
  // The wall clock moves on by one second and the runtime runs that second's 60 frames, once per
  // second: the manager's step runs once in each.
  void AdvanceSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      Pin(now.AddSeconds(1));
      runtime->RunFrames(60);
    }
  }
  int64_t SecondsFromStart(const DateTime& t) const { return t.ToEpochSeconds() - kStart.ToEpochSeconds(); }

  void StoreRecord(int energy, const std::string& next, const std::string& last) {
    store->SetString(Game::Datas::EnergyData::SaveKey, EnergyText(energy, next, last));
  }
  std::string Stored() const { return store->GetString(Game::Datas::EnergyData::SaveKey).value_or("<absent>"); }

  // Loads the records as boot does, then creates and starts the manager, recording its notifications.
  EnergyMgr* StartManager() {
    Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
    EnergyMgr* mgr = EnergyMgr::Create();
    mgr->InitializeStaminaSystem();
    mgr->OnStaminaChanged.Add([this](int current, int max) { changes.emplace_back(current, max); });
    mgr->OnRecoveryTimeUpdated.Add([this](const std::string& text) { countdowns.push_back(text); });
    return mgr;
  }
  size_t LinesStartingWith(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& line : log.Lines())
      if (line.text.rfind(prefix, 0) == 0) ++n;
    return n;
  }

  StoreTest::TempDir dir;
  std::unique_ptr<Engine::KeyValueStore> store;
  std::unique_ptr<Engine::Runtime> runtime;
  Engine::LogCapture log;
  DateTime now;
  std::vector<std::pair<int, int>> changes;
  std::vector<std::string> countdowns;
};

}  // namespace EnergyTest
