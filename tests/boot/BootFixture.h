#pragma once
// The boot scene as the game builds it, on the fixed-step clock, over a scratch asset root holding
// the shipped Chinese language file, a small game screen template and the first level file, and a
// fresh saved-data store. The platform is a probe that writes every call into a journal and either
// answers the login check and login at once or holds the answer for the test to give (or never).
// The "Main" scene is a marker that notes when it was entered.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Base/BasePlatform.h"
#include "Core/Base/IButton.h"
#include "Core/Mgr/AdsMgr.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/assets/FixedStepDriver.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/render/Screen.h"
#include "Engine/store/KeyValueStore.h"
#include "Engine/ui/Image.h"
#include "Engine/ui/TextLabel.h"
#include "Core/Configs/Constants.h"
#include "Core/Datas/UserData.h"
#include "Load/GameScenes.h"
#include "Load/Load.h"
#include "store/StoreTestSupport.h"

namespace BootTest {
namespace fs = std::filesystem;

// What the probe platform saw and the answers it holds.
struct PlatformLog {
  std::vector<std::string> calls;
  std::optional<bool> checkAnswer = true;  // none: hold the answer
  std::optional<bool> loginAnswer = true;
  Core::Base::LoginResult heldCheck;
  Core::Base::LoginResult heldLogin;
  size_t Count(const std::string& call) const {
    size_t n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

class ProbePlatform : public Core::Base::BasePlatform {
public:
  explicit ProbePlatform(std::shared_ptr<PlatformLog> log) : _log(std::move(log)) {}
  void InitSdk(std::any, Core::Base::PlatformAction callback) override {
    _log->calls.push_back("InitSdk");
    if (callback) callback();
  }
  void DisplayBannerAd(std::any, Core::Base::PlatformAction) override { _log->calls.push_back("ShowBanner"); }
  void ConcealBannerAd(std::any, Core::Base::PlatformAction) override { _log->calls.push_back("HideBanner"); }
  void DisplayInterstitialAd(std::any, Core::Base::PlatformAction) override { _log->calls.push_back("ShowInsert"); }
  void DisplayRewardVideoAd(std::any, Core::Base::RewardCallback) override { _log->calls.push_back("ShowRewardVideo"); }
  void TrackEvent(const std::string& key) override { _log->calls.push_back("TrackEvent " + key); }
  void Shake() override { _log->calls.push_back("Shake"); }
  void ShowRateBox(const std::string&) override { _log->calls.push_back("ShowRateBox"); }
  void CheckLogin(Core::Base::LoginResult callback) override {
    _log->calls.push_back("CheckLogin");
    if (_log->checkAnswer) callback(*_log->checkAnswer);
    else _log->heldCheck = std::move(callback);
  }
  void Login(Core::Base::LoginResult callback) override {
    _log->calls.push_back("Login");
    if (_log->loginAnswer) callback(*_log->loginAnswer);
    else _log->heldLogin = std::move(callback);
  }

private:
  std::shared_ptr<PlatformLog> _log;
};

inline fs::path ShippedAssets() { return fs::path(UNSPOOL_SOURCE_DIR) / "assets"; }

class BootFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::Screen::SetSize({750, 1334});
    // SetUp may run again after TearDown within one test (a table of cases): start afresh.
    fs::remove_all(dir.path() / "assets");
    fs::remove_all(dir.path() / "data");
    mainEnteredAt.reset();
    load = nullptr;
    assets = dir.path() / "assets";
    fs::create_directories(assets / "Zh");
    fs::create_directories(assets / "Interface");
    fs::create_directories(assets / "Levels1");
    fs::copy_file(ShippedAssets() / "Zh" / "Localization.txt", assets / "Zh" / "Localization.txt");
    fs::copy_file(ShippedAssets() / "Levels1" / "Level1.json", assets / "Levels1" / "Level1.json");
    StoreTest::WriteBytes(assets / "Interface" / "PanelGame.json", R"({"name": "PanelGame", "anchor": "stretch"})");
    fs::create_directories(dir.path() / "data");
    store = Engine::KeyValueStore::Open(dir.path() / "data");
    Engine::KeyValueStore::SetCurrent(store.get());

    runtime = std::make_unique<Engine::Runtime>();
    // Real time follows game time here, so the time-outs the boot counts in real time come after
    // as many frames every run and a test of one takes no real seconds.
    runtime->SetRealTimeSource([r = runtime.get()] { return r->time(); });
    catalogue = std::make_unique<Engine::AssetCatalogue>(*runtime, assets);
    platform = std::make_shared<PlatformLog>();
    Core::Mgr::AdsMgr::Create()->InitSdkWith(std::make_unique<ProbePlatform>(platform));
    platform->calls.clear();
    runtime->RegisterScene(GameScenes::Boot, GameScenes::BuildBoot);
    runtime->RegisterScene(GameScenes::Main, [this](Engine::Runtime& r) { mainEnteredAt = r.time(); });
  }
  void TearDown() override {
    catalogue.reset();
    runtime.reset();
    Core::Mgr::AdsMgr::Terminate();
    Core::Mgr::EventMgr::Terminate();
    Core::Utils::LocalizationUtils::Reset();
    Engine::KeyValueStore::SetCurrent(nullptr);
    store.reset();
    Engine::Screen::SetSize(Engine::Screen::kDefaultSize);
  }
  // A fresh start for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }

  // A saved user record with this level and A/B group.
  void SaveUser(int level, int abType) {
    Game::Datas::UserRunData record;
    record.level = level;
    record.abType = abType;
    store->SetString(Game::Datas::UserData::SaveKey, Game::Datas::WriteRecordJson(record));
  }

  // Loads the boot scene (its controller wakes in that frame and starts in the next).
  void Boot() {
    runtime->LoadScene(GameScenes::Boot);
    runtime->Tick();
    load = runtime->FindComponentOfType<Load>();
    ASSERT_NE(load, nullptr);
  }
  // Frames, each after the loads asked for so far have finished, so that every load arrives on
  // the frame after it was asked for.
  void Frames(int count) {
    Engine::FixedStepDriver frames(*runtime, *catalogue);
    for (int i = 0; i < count; ++i) frames.Step();
  }
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
  // Runs frames until `done` holds (at most `maxSeconds`); false if it never did.
  bool Until(const std::function<bool()>& done, double maxSeconds = 30) {
    for (long i = 0; i < std::lround(maxSeconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  bool InMain() const { return mainEnteredAt.has_value(); }
  bool Shown(Engine::SceneObject* object) const { return object && object->activeInHierarchy(); }
  std::string Text(Engine::TextLabel* label) const { return label ? label->text : "<none>"; }

  StoreTest::TempDir dir;
  fs::path assets;
  std::unique_ptr<Engine::KeyValueStore> store;
  std::unique_ptr<Engine::Runtime> runtime;
  std::unique_ptr<Engine::AssetCatalogue> catalogue;
  std::shared_ptr<PlatformLog> platform;
  std::optional<double> mainEnteredAt;
  Load* load = nullptr;
};

}  // namespace BootTest
