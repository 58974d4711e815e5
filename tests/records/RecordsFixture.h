#pragma once
// A fresh store in a scratch directory made current for the records, a fresh event bus, and the
// exact stored texts of new records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/Mgr/EventMgr.h"
#include "Engine/core/Log.h"
#include "Engine/core/Random.h"
#include "Engine/store/KeyValueStore.h"
#include "store/StoreTestSupport.h"

namespace RecordsTest {

inline std::string NewUserText(int abType) {
  return R"({"level":1,"sfx":true,"music":true,"shake":true,"slide":0.5,"language":0,"guideStep":1,"theme":1,"abType":)" +
         std::to_string(abType) + "}";
}
inline const char* kNewEnergyText = R"({"energy":5,"nextRecoveryTime":"","lastUpdateTime":""})";

// Seeds the process-wide source so that its next draw from [0, 2) is `group`.
inline void SeedForGroup(int group) {
  for (uint32_t seed = 1;; ++seed) {
    Engine::Random::InitState(seed);
    int draw = Engine::Random::Range(0, 2);
    Engine::Random::InitState(seed);
    if (draw == group) return;
  }
}

class RecordsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    OpenStore();
    Core::Mgr::EventMgr::Create();
  }
  void TearDown() override {
    Core::Mgr::EventMgr::Terminate();
    Engine::KeyValueStore::SetCurrent(nullptr);
  }
  void OpenStore() {
    store.reset();
    store = Engine::KeyValueStore::Open(dir.path());
    Engine::KeyValueStore::SetCurrent(store.get());
  }
  std::string Stored(const std::string& key) const { return store->GetString(key).value_or("<absent>"); }

  // Counts RefreshEnergy dispatches from now on.
  int* CountRefreshEnergy() {
    auto count = std::make_shared<int>(0);
    _counters.push_back(count);
    Core::Mgr::EventMgr::Instance()->AddEventListener(
        Core::Mgr::EventName::RefreshEnergy, Core::Mgr::EventHandler([count](const Core::Mgr::UEvent& evt) {
          EXPECT_TRUE(evt.eventParams.empty());
          ++*count;
        }));
    return count.get();
  }

  StoreTest::TempDir dir;
  std::unique_ptr<Engine::KeyValueStore> store;
  Engine::LogCapture log;

private:
  std::vector<std::shared_ptr<int>> _counters;
};

}  // namespace RecordsTest
