#pragma once
// A runtime with a scratch store and the record owner, a receiver that records host messages,
// and a frame pump that waits in real time for answers sent from other threads.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Core/Mgr/AdsMgr.h"
#include "Core/Mgr/Adhandler.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/bridge/HostBridge.h"
#include "Engine/core/Component.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/store/KeyValueStore.h"
#include "store/StoreTestSupport.h"

namespace BridgeTest {

// Records every host message with the thread and frame it arrived on.
class Recorder : public Engine::Component, public Engine::IHostReceiver {
public:
  struct Message {
    std::string method, argument;
    std::thread::id thread;
    long long frame;
  };
  void OnHostMessage(const std::string& method, const std::string& argument) override {
    messages.push_back({method, argument, std::this_thread::get_id(), runtime().frameCount()});
  }
  std::vector<Message> messages;
};

class BridgeFixture : public ::testing::Test {
protected:
  void SetUp() override {
    store = Engine::KeyValueStore::Open(data.path());
    Engine::KeyValueStore::SetCurrent(store.get());
    runtime = std::make_unique<Engine::Runtime>();
  }
  void TearDown() override {
    Core::Mgr::AdsMgr::Terminate();
    Core::Mgr::AdsMgr::SetToastOpener(nullptr);
    Core::Utils::UserCacheMgr::Terminate();
    runtime.reset();
    Engine::KeyValueStore::SetCurrent(nullptr);
  }

  // Stores a user record of A/B group `group` and loads it in a new record owner.
  void UseGroup(int group) {
    if (auto* owner = Core::Utils::UserCacheMgr::Instance()) {
      Engine::SceneObject* object = owner->sceneObject();
      Core::Utils::UserCacheMgr::Terminate();
      runtime->Destroy(object);
      runtime->Tick();
    }
    store->SetString("UserData", R"({"level":3,"abType":)" + std::to_string(group) + "}");
    Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
  }
  Game::Datas::UserData& user() { return *Core::Utils::UserCacheMgr::Create()->GetUserData(); }

  Recorder* AddRecorder(const std::string& name = "Recorder") {
    return runtime->CreateObject(name)->AddComponent<Recorder>();
  }

  // Runs frames, sleeping a little between them, until `done` or about five seconds.
  bool PumpUntil(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      runtime->Tick();
    }
    return true;
  }

  Engine::LogCapture log;
  StoreTest::TempDir data;
  std::unique_ptr<Engine::KeyValueStore> store;
  std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace BridgeTest
