#include "SoakSession.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BoardScene.h"
#include "ArrowCore/DesktopPlay.h"
#include "ArrowCore/PlayServices.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Mgr/FetchableLoader.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/assets/AssetRoot.h"
#include "Engine/core/Log.h"
#include "Engine/core/Random.h"
#include "Engine/core/Runtime.h"
#include "Engine/input/ScriptedInputSource.h"
#include "Engine/render/Screen.h"
#include "Engine/store/DataDirectory.h"
#include "Engine/store/KeyValueStore.h"
#include "ArrowCore/LevelMgr.h"
#include "ArrowCore/LevelLoadNow.h"
#include "ProcessMemory.h"
#include "RandomPlayer.h"

namespace Soak {
namespace {

// What level play asks of the screens: the result screens are "pressed" by the soak itself.
class SoakServices : public ArrowCore::IPlayServices {
public:
  int defeats = 0, victories = 0;
  std::function<void()> revive, next;
  std::string unavailable;
  void OpenDefeat(std::function<void()> action) override {
    ++defeats;
    revive = std::move(action);
  }
  void OpenVictory(std::function<void()> action) override {
    ++victories;
    next = std::move(action);
  }
  void PlayEffect(const std::string&) override {}
  void Vibrate() override {}
  void TrackEvent(const std::string&) override {}
  std::string CaptionText(int level) override { return "Level " + std::to_string(level); }
  void LevelUnavailable(int, const std::string& message, std::function<void()>) override { unavailable = message; }
};

// Log lines by level, so errors the game logs during the soak are reported.
class LogTally {
public:
  LogTally() {
    _sink = Engine::Log::AddSink([this](const Engine::LogLine& line) {
      if (line.level == Engine::LogLevel::Error) {
        ++errors;
        if (firstError.empty()) firstError = line.text;
      } else if (line.level == Engine::LogLevel::Warning) {
        ++warnings;
      }
    });
  }
  ~LogTally() { Engine::Log::RemoveSink(_sink); }
  int errors = 0, warnings = 0;
  std::string firstError;

private:
  int _sink;
};

constexpr Engine::PixelSize kScreenSizes[] = {{1080, 1920}, {720, 1280}, {1440, 2560}, {1920, 1080}, {800, 600}};

struct LevelResult {
  ActionCounts actions;
  long long frames = 0;
  int revives = 0, restarts = 0, wins = 0;
};

class Session {
public:
  Session(const SoakOptions& options, std::ostream& out, std::ostream& err)
      : _options(options),
        _out(out),
        _err(err),
        _store(Engine::KeyValueStore::Open(Engine::DataDirectory::Resolve(options.dataDir))),
        _runtime(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)),
        _catalogue(_runtime, Engine::ResolveAssetRoot(options.assetsDir)),
        _player(_runtime, _input, options.seed * 2654435761u + static_cast<uint32_t>(options.from)) {
    Engine::KeyValueStore::SetCurrent(_store.get());
    Engine::Screen::SetSize(Engine::Screen::kDefaultSize);
    ArrowCore::SetPlayServices(&_services);
    Core::Mgr::EventMgr::Create();
    Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
    Core::Mgr::FetchableLoader::Create();
    _levels = Game::Mgr::LevelMgr::Create();
    _scene = ArrowCore::BuildBoardScene(_runtime);
    _desktop = _runtime.CreateObject("Desktop")->AddComponent<ArrowCore::DesktopPlay>();
    _runtime.SetInputSource(&_input);
  }

  ~Session() {
    _runtime.SendApplicationQuit();
    _runtime.SetInputSource(nullptr);
    ArrowCore::SetPlayServices(nullptr);
    Core::Mgr::EventMgr::Terminate();
    _store->Save();
  }

  int Run() {
    const int saved = SavedLevel();
    _out << "soak: start level=" << _options.from << " saved=" << saved << " store=" << _store->FilePath().string() << "\n";
    if (_options.expectSaved && saved != *_options.expectSaved) {
      _err << "soak: the store holds saved level " << saved << ", expected " << *_options.expectSaved
           << " from the process before\n";
      return 3;
    }
    ActionCounts total;
    for (int level = _options.from; level < _options.from + _options.levels; ++level) {
      if (std::string failure = Preload(level); !failure.empty()) {
        _err << "soak: level " << level << " cannot be loaded: " << failure << "\n";
        return 2;
      }
      SetSavedLevel(level);
      if (!_started) {
        _scene.game->Init(_scene.hearts, nullptr, level, _scene.slider);
        _started = true;
      } else {
        _scene.game->NextLevel(level);
      }
      const int index = level - _options.from;
      // Taps of this level: the process's taps spread evenly, the remainder to the first levels.
      long long taps = _options.taps * (index + 1) / _options.levels - _options.taps * index / _options.levels;
      LevelResult result = Play(level, taps);
      if (!_services.unavailable.empty()) {
        _err << "soak: level " << level << " is unavailable: " << _services.unavailable << "\n";
        return 2;
      }
      // Moving on as after a win: the next level is the saved one, and the level store drops
      // the record of the level left (otherwise every level played would stay loaded).
      _levels->RemoveCompletelevel(level);
      SetSavedLevel(level + 1);
      total += result.actions;
      ProcessMemory memory = ReadProcessMemory();
      _out << "level " << level << ": " << ArrowCore::PlayStateName(_scene.game->State()) << " wins=" << result.wins
           << " taps=" << result.actions.Taps() << " line_taps=" << result.actions.lineTaps << " drags=" << result.actions.drags
           << " wheels=" << result.actions.wheels << " pinches=" << result.actions.pinches << " keys=" << result.actions.keys
           << " pauses=" << result.actions.pauses << " resizes=" << result.actions.resizes << " revives=" << result.revives
           << " restarts=" << result.restarts << " frames=" << result.frames << " objects=" << _runtime.ObjectCount() << " loaded_levels=" << _levels->preLoadLevels.size()
           << " rss_kb=" << memory.rssKb << " hwm_kb=" << memory.hwmKb << std::endl;
    }
    if (_desktop->pauses != total.pauses) {
      _err << "soak: " << total.pauses << " pauses sent but the game saw " << _desktop->pauses << "\n";
      return 1;
    }
    if (SavedLevel() != _options.from + _options.levels) {
      _err << "soak: saved level is " << SavedLevel() << " after the run, expected " << _options.from + _options.levels << "\n";
      return 1;
    }
    _out << "soak: levels=" << _options.levels << " taps=" << total.Taps() << " drags=" << total.drags << " wheels=" << total.wheels
         << " pinches=" << total.pinches << " pauses=" << total.pauses << " log_errors=" << _log.errors
         << " log_warnings=" << _log.warnings << std::endl;
    if (_log.errors > 0) _err << "soak: the game logged " << _log.errors << " errors; the first: " << _log.firstError << "\n";
    return 0;
  }

private:
  static int SavedLevel() { return Core::Utils::UserCacheMgr::Instance()->GetUserData()->GetLevel(); }
  static void SetSavedLevel(int level) {
    auto* data = Core::Utils::UserCacheMgr::Instance()->GetUserData();
    data->AddLevel(level - data->GetLevel());
  }

  void Tick() {
    _catalogue.WaitIdle();  // loads land on the next frame, so a seed gives the same run
    _runtime.Tick();
  }

  std::string Preload(int level) { return Game::Mgr::LoadLevelNow(*_levels, level, [this] { Tick(); }); }

  // Random actions until the level has had its taps; a won level is played again. Bounded in
  // frames whatever happens.
  LevelResult Play(int level, long long taps) {
    LevelResult result;
    const long long start = _runtime.frameCount();
    const long long frameLimit = 20LL * taps + 1200;
    int victoriesSeen = _services.victories;
    _services.unavailable.clear();
    while (_runtime.frameCount() - start < frameLimit) {
      ArrowCore::ArrowGameManager* game = _scene.game;
      if (!_services.unavailable.empty()) break;
      if (_services.victories > victoriesSeen && _input.Empty()) {
        // Won before its taps ran out: the same level again (a win drops the level's record from
        // the level store and moves the saved level on, so both are put back first).
        victoriesSeen = _services.victories;
        ++result.wins;
        _services.next = nullptr;
        if (std::string failure = Preload(level); !failure.empty()) {
          _services.unavailable = failure;
          break;
        }
        SetSavedLevel(level);
        game->NextLevel(level);
      }
      if (game->State() == ArrowCore::PlayState::Lost && _input.Empty()) {
        // The defeat screen: revive (its button) or start the level again, at random.
        if (_player.Draw(0, 2) == 0 && _services.revive) {
          auto revive = std::move(_services.revive);
          _services.revive = nullptr;
          revive();
          ++result.revives;
        } else {
          game->RestartGame();
          ++result.restarts;
        }
      }
      if (_input.Empty() && result.actions.Taps() < taps) {
        Action action = _player.Next(game);
        result.actions.Count(action);
        if (action == Action::Pause) PauseAndResume();
        if (action == Action::Resize) Engine::Screen::SetSize(kScreenSizes[_player.Draw(0, 5)]);
      }
      if (_input.Empty() && result.actions.Taps() >= taps) break;
      Tick();
    }
    // Let what the last taps set going finish (bounded), then back to the phone size.
    for (int i = 0; i < 600 && (_scene.game->IsBusy() || !_input.Empty()); ++i) Tick();
    Engine::Screen::SetSize(Engine::Screen::kDefaultSize);
    Tick();
    result.frames = _runtime.frameCount() - start;
    return result;
  }

  // The app goes to the background for a moment and comes back; frames run meanwhile, as they do
  // on a desktop whose window lost focus.
  void PauseAndResume() {
    _runtime.SendApplicationPause(true);
    int frames = _player.Draw(0, 30);
    for (int i = 0; i < frames; ++i) Tick();
    _runtime.SendApplicationPause(false);
  }

  const SoakOptions& _options;
  std::ostream& _out;
  std::ostream& _err;
  LogTally _log;
  std::unique_ptr<Engine::KeyValueStore> _store;
  Engine::Runtime _runtime;
  Engine::AssetCatalogue _catalogue;
  Engine::ScriptedInputSource _input;
  // The run's seed with the first level mixed in: each process of a run draws its own sequence,
  // and running it again with the same arguments repeats it.
  RandomPlayer _player;
  SoakServices _services;
  Game::Mgr::LevelMgr* _levels = nullptr;
  ArrowCore::BoardScene _scene;
  ArrowCore::DesktopPlay* _desktop = nullptr;
  bool _started = false;
};

}  // namespace

int RunSoak(const SoakOptions& options, std::ostream& out, std::ostream& err) {
  Engine::Log::SetConsoleEnabled(options.log);
  // The game's own draws start from a known state too (level play reseeds it per level anyway).
  Engine::Random::InitState(options.seed);
  int code;
  {
    Session session(options, out, err);
    code = session.Run();
  }
  Engine::KeyValueStore::SetCurrent(nullptr);
  return code;
}

}  // namespace Soak
