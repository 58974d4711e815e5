#pragma once
// The screens over the real templates and pictures in assets/, on the fixed-step clock, with every
// service the boot makes, a board, the interface root, English texts, a platform that records
// what the screens ask of the host, and a sound device that records what plays. The pointer is
// scripted: Click() presses and releases the mouse over an element, as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BlockingGraph.h"
#include "ArrowCore/LineController.h"
#include "ArrowCore/BoardScene.h"
#include "ArrowCore/CameraController.h"
#include "Core/Base/BasePlatform.h"
#include "Core/Mgr/AdsMgr.h"
#include "Core/Mgr/AudioMgr.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Mgr/FetchableLoader.h"
#include "Core/Mgr/UIMgr.h"
#include "Core/Utils/IScheduler.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/assets/AssetRoot.h"
#include "Engine/audio/AudioSystem.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/input/ScriptedInputSource.h"
#include "Engine/render/Camera.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/render/Screen.h"
#include "Engine/store/KeyValueStore.h"
#include "Engine/ui/EventSystem.h"
#include "Engine/ui/RectTransform.h"
#include "Core/Configs/Constants.h"
#include "Core/Datas/EnergyData.h"
#include "Core/Datas/UserData.h"
#include "ArrowCore/LevelMgr.h"
#include "Game/ui/UiRoot.h"
#include "store/StoreTestSupport.h"

namespace ScreensTest {

using Core::Base::BaseUI;
using Core::Base::UIParams;
using Core::Mgr::UIMgr;

// What the screens asked of the host, one line per request ("banner on", "track lose_7").
class RecordingPlatform final : public Core::Base::BasePlatform {
public:
  explicit RecordingPlatform(std::vector<std::string>& calls) : _calls(calls) {}
  bool videoWatched = true;

  void InitSdk(std::any, Core::Base::PlatformAction cb) override {
    if (cb) cb();
  }
  void DisplayBannerAd(std::any, Core::Base::PlatformAction) override { _calls.push_back("banner on"); }
  void ConcealBannerAd(std::any, Core::Base::PlatformAction) override { _calls.push_back("banner off"); }
  void DisplayInterstitialAd(std::any, Core::Base::PlatformAction cb) override {
    _calls.push_back("interstitial");
    if (cb) cb();
  }
  void DisplayRewardVideoAd(std::any, Core::Base::RewardCallback cb) override {
    _calls.push_back("video");
    if (cb) cb(videoWatched, videoWatched ? "" : "no fill");
  }
  void TrackEvent(const std::string& key) override { _calls.push_back("track " + key); }
  void Shake() override { _calls.push_back("shake"); }
  void ShowRateBox(const std::string& rate) override { _calls.push_back("rate " + rate); }
  void CheckLogin(Core::Base::LoginResult cb) override {
    if (cb) cb(true);
  }
  void Login(Core::Base::LoginResult cb) override {
    if (cb) cb(true);
  }

private:
  std::vector<std::string>& _calls;
};

// Every sound decodes to a one-second clip; plays are kept with their loop flag and volume.
class RecordingAudio final : public Engine::AudioDevice {
public:
  struct Voice {
    std::string clip;
    bool loop;
    float volume;
    bool active = true;
  };
  std::map<Engine::VoiceId, Voice> voices;

  std::string DriverName() const override { return "recording"; }
  Engine::AudioClipRef Decode(const std::string& name, const std::string&, std::string&) override {
    return std::make_shared<const Engine::AudioClip>(name, 1.0);
  }
  Engine::VoiceId Play(const Engine::AudioClipRef& clip, bool loop, float volume) override {
    voices[_next] = {clip->name(), loop, volume};
    return _next++;
  }
  void Stop(Engine::VoiceId v) override {
    if (auto it = voices.find(v); it != voices.end()) it->second.active = false;
  }
  void Pause(Engine::VoiceId) override {}
  void Resume(Engine::VoiceId) override {}
  void SetVolume(Engine::VoiceId v, float volume) override {
    if (auto it = voices.find(v); it != voices.end()) it->second.volume = volume;
  }
  bool IsActive(Engine::VoiceId v) const override {
    auto it = voices.find(v);
    return it != voices.end() && it->second.active;
  }
  bool IsPaused(Engine::VoiceId) const override { return false; }
  // Voices of `clip` still sounding.
  std::vector<Voice> Sounding(const std::string& clip) const {
    std::vector<Voice> out;
    for (const auto& [id, v] : voices)
      if (v.clip == clip && v.active) out.push_back(v);
    return out;
  }
  int Plays(const std::string& clip) const {
    int n = 0;
    for (const auto& [id, v] : voices) n += v.clip == clip;
    return n;
  }

private:
  Engine::VoiceId _next = 1;
};

class ScreensFixture : public ::testing::Test {
protected:
  // Saved records to start from, before the services load them.
  virtual void SeedRecords() {}
  // For SeedRecords: a user record that only says which level was reached.
  void SeedSavedLevel(int level) {
    Game::Datas::UserRunData record;
    record.level = level;
    store->SetString(Game::Datas::UserData::SaveKey, Game::Datas::WriteRecordJson(record));
  }
  // The asset root the catalogue reads: the shipped assets unless a test brings its own.
  virtual std::filesystem::path AssetRoot() { return Engine::ResolveAssetRoot(""); }
  // The window the interface is laid out for, in pixels.
  virtual Engine::PixelSize WindowSize() const { return {750, 1334}; }

  void SetUp() override {
    Engine::Screen::SetSize(WindowSize());
    store = Engine::KeyValueStore::Open(dir.path());
    Engine::KeyValueStore::SetCurrent(store.get());
    SeedRecords();
    audio = std::make_shared<RecordingAudio>();
    Engine::AudioSystem::SetDevice(audio);
    runtime = std::make_unique<Engine::Runtime>();
    runtime->SetInputSource(&input);
    catalogue = std::make_unique<Engine::AssetCatalogue>(*runtime, AssetRoot());

    Core::Utils::IScheduler::Create();
    Core::Mgr::EventMgr::Create();
    Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
    Core::Mgr::FetchableLoader::Create();
    Game::Mgr::LevelMgr::Create();
    Core::Mgr::AudioMgr::Create();
    auto platform = std::make_unique<RecordingPlatform>(host);
    recording = platform.get();
    Core::Mgr::AdsMgr::Create()->InitSdkWith(std::move(platform));
    UseLanguage("en");
    ArrowCore::BoardSceneOptions boardOptions;
    boardOptions.hearts = ArrowCore::PlayRules::HeartsForGroup(User()->GetAbType());
    board = ArrowCore::BuildBoardScene(*runtime, boardOptions);
    runtime->Destroy(board.hearts);  // the game screen brings its own
    mgr = UiRoot::Create(*runtime);
    Frames(1);
  }

  void TearDown() override {
    runtime->SetDrawStep(nullptr);
    drawOverlay.reset();
    drawSystem.reset();
    runtime->SendApplicationQuit();
    catalogue->WaitIdle();
    runtime.reset();
    catalogue.reset();
    Core::Mgr::AdsMgr::Terminate();
    Core::Mgr::EventMgr::Terminate();
    Core::Utils::LocalizationUtils::Reset();
    Engine::AudioSystem::SetDevice(nullptr);
    Engine::KeyValueStore::SetCurrent(nullptr);
    Engine::Screen::SetSize(Engine::Screen::kDefaultSize);
  }

  // Loads a language's table straight from its committed file.
  void UseLanguage(const std::string& code) {
    auto* info = Core::Utils::FindLanguage(code);
    ASSERT_NE(info, nullptr);
    std::ifstream in(catalogue->Root() / info->folder / "Localization.txt", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Core::Utils::LocalizationUtils::SetLocalizationContent(code, raw);
    Core::Utils::LocalizationUtils::currentLan = code;
    ASSERT_TRUE(Core::Utils::LocalizationUtils::ParseLanguageFile());
  }

  Game::Datas::UserData* User() { return Core::Utils::UserCacheMgr::Instance()->GetUserData(); }
  Game::Datas::EnergyData* Energy() { return Core::Utils::UserCacheMgr::Instance()->GetEnergyData(); }
  ArrowCore::ArrowGameManager* Game() { return board.game; }

  // From now on every frame is drawn through `renderer` as the window draws it: the world, then the
  // interface on top.
  void DrawEveryFrameTo(Engine::IRenderer& renderer) {
    drawSystem = std::make_unique<Engine::RenderSystem>(renderer);
    drawOverlay = std::make_unique<Engine::UiOverlay>(*runtime);
    drawSystem->AddOverlay(drawOverlay.get(), 100);
    runtime->SetDrawStep(drawSystem.get());
  }

  // Frames with every outstanding load delivered before each.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      catalogue->WaitIdle();
      runtime->Tick();
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  template <class T = BaseUI>
  T* View(UIID id) const {
    return dynamic_cast<T*>(mgr->GetViewById(id));
  }
  // Opens `id` and lets it load, start and finish its open animation.
  template <class T = BaseUI>
  T* Open(UIID id, UIID from, const UIParams& list = {}) {
    mgr->OpenView(id, from, list);
    for (int i = 0; i < 60 && !View(id); ++i) Frames(1);
    Frames(24);
    return View<T>(id);
  }
  bool IsOpen(UIID id) const { return mgr->GetViewById(id) != nullptr; }

  Engine::SceneObject* Find(UIID id, const std::string& path) const {
    BaseUI* view = mgr->GetViewById(id);
    return view ? view->sceneObject()->Find(path) : nullptr;
  }
  bool Shown(UIID id, const std::string& path) const {
    Engine::SceneObject* o = Find(id, path);
    return o && o->activeInHierarchy();
  }
  std::string TextOf(UIID id, const std::string& path) const;

  // A mouse click in the middle of an element, then frames for the press animation and whatever
  // the click opened or closed.
  void Click(UIID id, const std::string& path, int framesAfter = 30) {
    Engine::SceneObject* o = Find(id, path);
    ASSERT_NE(o, nullptr) << UIIDName(id) << "/" << path;
    Engine::Rect r = o->GetComponent<Engine::RectTransform>()->ScreenRect();
    ClickAt({r.x + r.width / 2, r.y + r.height / 2}, framesAfter);
  }
  void ClickAt(Engine::Vector2 screen, int framesAfter = 30) {
    long long frame = runtime->frameCount() + 1;
    input.MouseMove(frame, screen);
    input.Click(frame + 1, screen);
    Frames(3 + framesAfter);
  }

  // Frames until `done` holds (at most `frames` of them); whether it does.
  bool WaitFor(const std::function<bool()>& done, int frames = 900) {
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    return done();
  }
  // No line of the board is on its way.
  bool Idle() {
    for (auto* line : Game()->GetAllLines())
      if (line->isClicked) return false;
    return true;
  }
  // The board's lines for the planner; `free` is then the first line nothing stands in front of,
  // `blocked` the first with something in its way (each the count of lines when there is none).
  std::vector<ArrowCore::PlanLine> Plan(size_t* free = nullptr, size_t* blocked = nullptr) {
    ArrowCore::BlockingGraph graph;
    graph.settings.showDebugLog = false;
    std::vector<ArrowCore::PlanLine> plan;
    for (auto* line : Game()->GetAllLines()) plan.push_back({line->sceneObject()->Id(), line->points, true, false});
    if (free) *free = plan.size();
    if (blocked) *blocked = plan.size();
    for (size_t i = 0; i < plan.size(); ++i) {
      bool open = graph.GetBlockingArrows(i, plan).empty();
      if (free && open && *free == plan.size()) *free = i;
      if (blocked && !open && *blocked == plan.size()) *blocked = i;
    }
    return plan;
  }
  // A mouse click on the middle of the first segment of line `index` of the board.
  void ClickLine(size_t index) {
    const auto& p = Game()->GetAllLines().at(index)->points;
    Engine::Vector2 mid{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
    ClickAt(Engine::Camera::Main(*runtime)->WorldToScreen(mid), 2);
  }
  // Clicks lines that something stands in front of, each once (a line costs one heart), until
  // the hearts run out and the defeat screen is open.
  void LoseByClickingBlockedLines() {
    ArrowCore::BlockingGraph graph;
    graph.settings.showDebugLog = false;
    std::set<uint64_t> tried;
    for (int guard = 0; guard < 50 && !IsOpen(UIID::PanelDefeat); ++guard) {
      ASSERT_TRUE(WaitFor([&] { return Idle() || IsOpen(UIID::PanelDefeat); }));
      if (IsOpen(UIID::PanelDefeat)) break;
      std::vector<ArrowCore::PlanLine> plan = Plan();
      size_t pick = 0;
      while (pick < plan.size() && (tried.count(plan[pick].id) || graph.GetBlockingArrows(pick, plan).empty())) ++pick;
      ASSERT_LT(pick, plan.size()) << "some line not clicked yet must be blocked";
      tried.insert(plan[pick].id);
      ClickLine(pick);
    }
    ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelDefeat); }));
    Frames(30);
  }
  // Clicks, one at a time, a line nothing stands in front of, until the board is clear.
  void ClearBoardWithTheMouse() {
    for (int guard = 0; guard < 200 && !Game()->GetAllLines().empty(); ++guard) {
      ASSERT_TRUE(WaitFor([&] { return Idle(); }));
      if (Game()->GetAllLines().empty()) break;
      size_t pick = 0;
      std::vector<ArrowCore::PlanLine> plan = Plan(&pick);
      ASSERT_LT(pick, plan.size()) << "some line must be free";
      ClickLine(pick);
    }
    EXPECT_TRUE(Game()->GetAllLines().empty());
  }

  size_t HostCalls(const std::string& call) const { return static_cast<size_t>(std::count(host.begin(), host.end(), call)); }

  StoreTest::TempDir dir;
  std::unique_ptr<Engine::KeyValueStore> store;
  std::shared_ptr<RecordingAudio> audio;
  std::unique_ptr<Engine::Runtime> runtime;
  std::unique_ptr<Engine::AssetCatalogue> catalogue;
  Engine::ScriptedInputSource input;
  std::vector<std::string> host;
  RecordingPlatform* recording = nullptr;
  ArrowCore::BoardScene board;
  UIMgr* mgr = nullptr;
  std::unique_ptr<Engine::RenderSystem> drawSystem;  // DrawEveryFrameTo
  std::unique_ptr<Engine::UiOverlay> drawOverlay;
};

}  // namespace ScreensTest
