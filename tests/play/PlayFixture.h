/*
 * Gives level-play tests a running game to drive. SetUp installs the shared services, Put hands
 * the level store a parsed level, Start builds the scene when there is none and calls Init, and
 * Frames or Replay then advance the one runtime with scripted taps. What play asks for lands in a
 * recorder, and the lookups read the resulting scene. A scene must exist before Replay, Lines or
 * HeartFull is called, since they dereference it.
 */
#pragma once
// A whole board on the fixed-step clock: a scratch store for the saved records, the event bus,
// the level store, the board scene, and play services that record what level play asked for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BoardScene.h"
#include "ArrowCore/CameraController.h"
#include "ArrowCore/LineController.h"
#include "ArrowCore/LineGenerator.h"
#include "ArrowCore/PlayServices.h"
#include "ArrowCore/TapReplay.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "ArrowCore/LevelData.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Screen.h"
#include "Engine/store/KeyValueStore.h"
#include "Core/Configs/Constants.h"
#include "ArrowCore/LevelMgr.h"
#include "board/BoardTestSupport.h"

namespace PlayTest {

using ArrowCore::LineController;
using Engine::Vector2;

// What level play asked of the services, one text per call ("PlayEffect 1", "OpenDefeat").
class RecordingServices : public ArrowCore::IPlayServices {
public:
  std::vector<std::string> calls;
  // Callbacks are kept, not run: a test calls one itself to act as the player, and a later request
  // of the same kind replaces the earlier callback.
  std::function<void()> revive, next, retry;
  void OpenDefeat(std::function<void()> r) override { calls.push_back("OpenDefeat"); revive = std::move(r); }
  void OpenVictory(std::function<void()> n) override { calls.push_back("OpenVictory"); next = std::move(n); }
  void PlayEffect(const std::string& name) override { calls.push_back("PlayEffect " + name); }
  void Vibrate() override { calls.push_back("Vibrate"); }
  void TrackEvent(const std::string& name) override { calls.push_back("TrackEvent " + name); }
  // Unlike the other overrides, this one leaves no entry in calls.
  std::string CaptionText(int level) override { return "Level " + std::to_string(level); }
  void LevelUnavailable(int level, const std::string& message, std::function<void()> r) override {
    calls.push_back("LevelUnavailable " + std::to_string(level) + ": " + message);
    retry = std::move(r);
  }
  // Compares whole entries, so "PlayEffect 1" does not count "PlayEffect 10"; Starting matches by
  // prefix instead.
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  std::vector<std::string> Starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
};

class PlayFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::Screen::SetSize(Engine::Screen::kDefaultSize);
    // Made current ahead of InitSaveLocalData, so that saved records come from this test's own
    // scratch directory.
    Engine::KeyValueStore::SetCurrent(store.get());
    ArrowCore::SetPlayServices(&services);
    Core::Mgr::EventMgr::Create();
    Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
    levels = Game::Mgr::LevelMgr::Create();
  }
  void TearDown() override {
    // The recorder is a member and dies with the fixture, so it is unregistered first.
    ArrowCore::SetPlayServices(nullptr);
    Core::Mgr::EventMgr::Terminate();
  }

  void BuildScene(ArrowCore::BoardSceneOptions options = {}) { scene = ArrowCore::BuildBoardScene(rt, options); }

  // Stores `json` as level `level` and starts it.
  void Start(const std::string& json, int level = 1, ArrowCore::BoardSceneOptions options = {}) {
    // A second Start in the same test reuses the standing scene, and its options are then ignored.
    if (!scene.game) BuildScene(options);
    Put(json, level);
    scene.game->Init(scene.hearts, nullptr, level, scene.slider);
  }
  void Put(const std::string& json, int level) {
    auto parse = ArrowCore::LevelData::FromJson(json);
    ASSERT_TRUE(parse) << parse.error;
    // Replaces any level already held under this number; play does not change until Init or a
    // level change picks it up.
    levels->preLoadLevels[level] = std::make_shared<ArrowCore::LevelData>(*parse.level);
  }

  ArrowCore::ReplayResult Replay(const std::string& tapLog) {
    auto parse = ArrowCore::ParseTapLog(tapLog, "taps");
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(parse) << parse.error;
    return ArrowCore::ReplayTaps(rt, *scene.game, parse.taps);
  }

  // Runs frames with `taps` fed at their frames (counted from the next frame), without waiting
  // for play to settle.
  void Frames(int count, const std::string& tapLog = "") {
    auto parse = ArrowCore::ParseTapLog(tapLog, "taps");
    ASSERT_TRUE(parse) << parse.error;
    // With frameCount() at 5, a tap written for frame 1 is due on frame 6.
    ArrowCore::TapLogInput source(parse.taps, rt.frameCount() + 1);
    rt.SetInputSource(&source);
    rt.RunFrames(count);
    // The source is a local, so the runtime must let go of it before returning; taps beyond
    // `count` are dropped with it.
    rt.SetInputSource(nullptr);
  }

  std::vector<LineController*> Lines() const { return scene.game->GetAllLines(); }
  // The line whose head starts at grid point (x, y) of a width x height board.
  LineController* LineAt(int x, int y, int width, int height) const {
    // The board is centred on the origin: (3, 2) on a 7 x 3 board gives (-0.5, 0.5). Halves are
    // exact in a float, so the == below is reliable.
    Vector2 w{static_cast<float>(x) - width * 0.5f, static_cast<float>(y) - height * 0.5f};
    for (auto* line : rt.FindComponentsOfType<LineController>()) {
      const auto& start = line->OriginalPoints().empty() ? line->points : line->OriginalPoints();
      if (!start.empty() && start[0] == w) return line;
    }
    return nullptr;
  }
  bool HeartFull(size_t slot) const {
    auto* s = scene.hearts->GetChild(slot);
    return s && !s->GetChild(0)->activeSelf() && s->GetChild(1)->activeSelf();
  }
  int SavedLevel() { return Core::Utils::UserCacheMgr::Instance()->GetUserData()->GetLevel(); }

  Engine::LogCapture log;
  BoardTest::TempRoot dataDir;
  // Must stay declared after dataDir, whose path it opens during member initialisation.
  std::unique_ptr<Engine::KeyValueStore> store = Engine::KeyValueStore::Open(dataDir.path());
  RecordingServices services;
  Engine::Runtime rt;
  Game::Mgr::LevelMgr* levels = nullptr;
  ArrowCore::BoardScene scene;
};

}  // namespace PlayTest
