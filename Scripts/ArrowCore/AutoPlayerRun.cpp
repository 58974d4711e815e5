/*
 * Plays levels frame by frame on a fixed clock and reports how each one ended. The session's state
 * builds the store, runtime, managers and board scene, and installs its store and play services as
 * the current ones for the whole process. A level is started by Begin, or by level play itself
 * after a win, and Play then advances frames until it sees an outcome. Counters of taps,
 * collisions and hearts are reset at the start of a level, because Play reads them as totals for
 * that level alone.
 */
#include "ArrowCore/AutoPlayerRun.h"

#include <unistd.h>

#include <algorithm>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/AutoPlayer.h"
#include "ArrowCore/BoardScene.h"
#include "ArrowCore/LineController.h"
#include "ArrowCore/PlayServices.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/assets/AssetRoot.h"
#include "Engine/assets/FixedStepDriver.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Screen.h"
#include "Engine/store/KeyValueStore.h"
#include "ArrowCore/LevelMgr.h"
#include "ArrowCore/LevelLoadNow.h"

namespace ArrowCore {

namespace fs = std::filesystem;

std::string AutoPlayLevelResult::Line() const {
  return "level " + std::to_string(level) + ": " + (won ? "win" : "lose") + " taps=" + std::to_string(taps) +
         " collisions=" + std::to_string(collisions) + " frames=" + std::to_string(frames);
}

namespace {

// What level play asks of the screens and the device, kept rather than shown.
class QuietServices : public IPlayServices {
public:
  int defeats = 0;
  int victories = 0;
  std::string unavailable;  // the last level-unavailable message
  int unavailableLevel = 0;
  void OpenDefeat(std::function<void()>) override { ++defeats; }
  void OpenVictory(std::function<void()>) override { ++victories; }
  void PlayEffect(const std::string&) override {}
  void Vibrate() override {}
  void TrackEvent(const std::string&) override {}
  std::string CaptionText(int level) override { return "Level " + std::to_string(level); }
  void LevelUnavailable(int level, const std::string& message, std::function<void()>) override {
    unavailableLevel = level;
    unavailable = message;
  }
};

// mkdtemp replaces the six X characters in place, which is why it gets the string's own writable
// buffer. An empty path is returned when the folder cannot be made.
fs::path MakeScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "unspool-autoplay-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

struct AutoPlaySession::State {
  // Members are initialized in the order of their declaration, so scratch must stay declared
  // before store, which opens in it, and runtime before catalogue, which uses it. The store and
  // the services are made current before the managers and the scene are built.
  explicit State(const AutoPlaySessionOptions& options)
      : scratch(options.dataDir.empty() ? MakeScratchFolder() : fs::path()),
        store(Engine::KeyValueStore::Open(options.dataDir.empty() ? scratch : options.dataDir)),
        runtime(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)),
        catalogue(runtime, Engine::ResolveAssetRoot(options.assetRoot.string())) {
    Engine::Screen::SetSize(Engine::Screen::kDefaultSize);
    Engine::KeyValueStore::SetCurrent(store.get());
    SetPlayServices(&services);
    Core::Mgr::EventMgr::Create();
    Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
    levels = Game::Mgr::LevelMgr::Create();
    BoardSceneOptions sceneOptions;
    sceneOptions.enableAutoPlay = true;
    if (options.hearts > 0) sceneOptions.hearts = options.hearts;
    scene = BuildBoardScene(runtime, sceneOptions);
    player = scene.autoPlayer;
    player->showDebugLog = options.log;
    player->showDependencies = options.log;
  }
  // The services object is a member, so the global pointer to it is withdrawn before it dies. The
  // current store is reset only if it is still this session's own.
  ~State() {
    SetPlayServices(nullptr);
    Core::Mgr::EventMgr::Terminate();
    if (Engine::KeyValueStore::HasCurrent() && &Engine::KeyValueStore::Current() == store.get()) Engine::KeyValueStore::SetCurrent(nullptr);
  }

  ArrowGameManager* game() const { return scene.game; }

  void Tick() { Engine::FixedStepDriver(runtime, catalogue).Step(); }  // loads land on the next frame

  // The level is changed by a difference, not set: with 3 saved and 10 wanted, 7 is added; with 1
  // wanted, -2.
  void SetSavedLevel(int level) {
    auto* data = Core::Utils::UserCacheMgr::Instance()->GetUserData();
    data->AddLevel(level - data->GetLevel());
  }

  // Resets what Play reports, then starts the level. Init is used once per session, with the
  // hearts and slider of the scene; later levels go through NextLevel on the same board.
  void Begin(int level) {
    services.unavailable.clear();
    services.unavailableLevel = 0;
    player->counts = {};
    heartsAtStart = game()->heartsPerLevel;
    if (!started) {
      game()->Init(scene.hearts, nullptr, level, scene.slider);
      started = true;
    } else {
      game()->NextLevel(level);
    }
  }

  // Runs until the level started as `level` is won or lost; `frames` counts from its start.
  AutoPlayLevelResult Play(int level) {
    AutoPlayLevelResult result;
    result.level = level;
    int defeatsBefore = services.defeats;
    int victoriesBefore = services.victories;
    long long frames = 0;
    while (true) {
      Tick();
      ++frames;
      ArrowGameManager* g = game();
      // The largest count seen is kept, since the list may still be empty in the first frames and
      // shrinks as lines leave. The time limit below grows with it.
      result.lines = std::max(result.lines, static_cast<int>(g->GetAllLines().size()));
      PlayState state = g->State();
      if (state == PlayState::Won) {
        result.won = true;
        break;
      }
      if (state == PlayState::Lost || services.defeats > defeatsBefore) {
        result.note = "no hearts left";
        break;
      }
      // The level number is compared too, so a report about some other level does not end this
      // one.
      if (state == PlayState::Unavailable && services.unavailableLevel == level) {
        result.note = "level unavailable: " + services.unavailable;
        break;
      }
      // Reached only when the state is not Won, since a win has already left the loop above.
      if (services.victories > victoriesBefore) {
        result.note = "level play showed the victory screen instead of going on by itself";
        break;
      }
      // With 20 lines the limit is 60 * (60 + 160) = 13200 frames, or 220 seconds of simulated
      // time; with no line seen it is 3600 frames.
      if (frames > FrameLimit(result.lines)) {
        result.note = "time limit: no line could leave";
        break;
      }
    }
    result.frames = frames;
    result.taps = player->counts.taps;
    result.collisions = player->counts.collisions;
    result.heartsLost = heartsAtStart - game()->heart;
    if (!result.won && result.note.empty()) result.note = "not won";
    return result;
  }

  // Waits for level play to start `next` by itself after a win; false when it does not within
  // three seconds.
  bool AwaitAutoNext(int next) {
    // 180 frames of 1/60 second are the three seconds, which leaves room around the one second
    // level play waits after a win.
    for (int i = 0; i < 180; ++i) {
      Tick();
      ArrowGameManager* g = game();
      if (g->CurrentLevel() == next && g->State() != PlayState::Won) {
        // Begin is not called for a level that starts by itself, so its resets are repeated here.
        services.unavailable.clear();
        services.unavailableLevel = 0;
        player->counts = {};
        heartsAtStart = game()->heartsPerLevel;
        return true;
      }
    }
    return false;
  }

  // Loads `level` into the store; the reason when it cannot be.
  std::string Preload(int level) { return Game::Mgr::LoadLevelNow(*levels, level, [this] { Tick(); }); }

  fs::path scratch;
  std::unique_ptr<Engine::KeyValueStore> store;
  Engine::Runtime runtime;
  Engine::AssetCatalogue catalogue;
  QuietServices services;
  Game::Mgr::LevelMgr* levels = nullptr;
  BoardScene scene;
  SmartAutoPlayer* player = nullptr;
  bool started = false;
  int heartsAtStart = 0;
};

AutoPlaySession::AutoPlaySession(const AutoPlaySessionOptions& options) : _state(std::make_unique<State>(options)) {}

AutoPlaySession::~AutoPlaySession() {
  // The path is copied first because the state that holds it is destroyed next, and the store is
  // closed before its folder is removed. The path is empty when the caller named a data folder, so
  // that folder is kept. The error code keeps a failed removal from throwing.
  fs::path scratch = _state->scratch;
  _state.reset();
  std::error_code ec;
  if (!scratch.empty()) fs::remove_all(scratch, ec);
}

AutoPlayLevelResult AutoPlaySession::PlayRecord(const LevelData& level, int number) {
  State& s = *_state;
  // A load of this level still under way (level play preloads the next ones) must not replace
  // the record once it is stored.
  for (int i = 0; i < 600 && s.levels->IsLoading(number); ++i) s.Tick();
  // Stores a copy of the record under the level's number, so level play finds it there and the
  // caller's object is not shared.
  s.levels->preLoadLevels[number] = std::make_shared<LevelData>(level);
  s.SetSavedLevel(number);
  // A fresh start of the player, so a level's result does not depend on the level before it.
  s.player->StopAutoPlay();
  s.Begin(number);
  // Has an effect only because the player was stopped above: StartAutoPlay returns at once while
  // isPlaying is set. The restart also forces a new plan.
  s.player->StartAutoPlay();
  return s.Play(number);
}

std::vector<AutoPlayLevelResult> AutoPlaySession::PlayLevels(int from, int to, const std::function<void(const AutoPlayLevelResult&)>& each) {
  State& s = *_state;
  std::vector<AutoPlayLevelResult> results;
  // True when the next level must be loaded and begun here, false when level play has already
  // started it. For levels 1 to 3 with a win, then a loss, level 2 starts by itself and level 3 is
  // begun here.
  bool needStart = true;
  std::string carried;  // a note for the next level
  for (int level = from; level <= to; ++level) {
    AutoPlayLevelResult result;
    if (needStart) {
      std::string failure = s.Preload(level);
      if (!failure.empty()) {
        result.level = level;
        result.note = "level unavailable: " + failure;
      } else {
        s.SetSavedLevel(level);
        s.Begin(level);
        result = s.Play(level);
      }
    } else {
      result = s.Play(level);
    }
    // The carried note belongs to the change of level before this one, so it is put in front of
    // this level's own note and then cleared.
    if (!carried.empty()) result.note = carried + (result.note.empty() ? "" : "; " + result.note);
    carried.clear();
    results.push_back(result);
    if (each) each(result);
    needStart = true;
    // No wait follows the last level, as its successor is not part of the run.
    if (result.won && level < to) {
      // Level play goes on to the next level by itself one second after a win.
      if (s.AwaitAutoNext(level + 1)) needStart = false;
      else carried = "level play did not start this level by itself after the win; started anew";
    }
  }
  return results;
}

}  // namespace ArrowCore
