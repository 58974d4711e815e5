#include "App/PlayMode.h"
#include "App/ReadFile.h"
#include "App/WindowLoop.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>

#include "App/InterimOverlay.h"
#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BoardScene.h"
#include "ArrowCore/DesktopPlay.h"
#include "ArrowCore/TapReplay.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Mgr/FetchableLoader.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Editors/LevelData.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/assets/AssetRoot.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/platform/FullScreen.h"
#include "Engine/platform/SdlInputSource.h"
#include "Engine/platform/Window.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/render/RepaintFilter.h"
#include "Engine/store/DataDirectory.h"
#include "Engine/store/KeyValueStore.h"
#include "Game/Mgr/LevelMgr.h"

namespace App {
namespace {

// The files named on the command line, read and checked before anything runs.
struct PlayFiles {
  std::shared_ptr<ArrowCore::LevelData> level;  // from --level-file
  std::vector<ArrowCore::Tap> taps;
  bool hasTaps = false;
};

bool LoadFiles(const PlayArgs& play, PlayFiles& files) {
  if (play.levelFile) {
    auto text = ReadFile(*play.levelFile);
    if (!text) {
      std::cerr << *play.levelFile << ": cannot be read\n";
      return false;
    }
    auto parse = ArrowCore::LevelData::FromJson(*text);
    if (!parse) {
      std::cerr << *play.levelFile << ": " << parse.error << "\n";
      return false;
    }
    files.level = std::make_shared<ArrowCore::LevelData>(std::move(*parse.level));
  }
  if (play.taps) {
    auto text = ReadFile(*play.taps);
    if (!text) {
      std::cerr << *play.taps << ": cannot be read\n";
      return false;
    }
    auto parse = ArrowCore::ParseTapLog(*text, *play.taps);
    if (!parse) {
      std::cerr << parse.error << "\n";
      return false;
    }
    files.taps = std::move(parse.taps);
    files.hasTaps = true;
  }
  return true;
}

// Saved records: the data folder when one is given, else memory only, so that trying levels
// never changes a player's progress.
std::unique_ptr<Engine::KeyValueStore> OpenStore(const AppOptions& options) {
  if (!options.dataDir) return nullptr;
  auto store = Engine::KeyValueStore::Open(Engine::DataDirectory::Resolve(*options.dataDir));
  Engine::KeyValueStore::SetCurrent(store.get());
  return store;
}

// The services and the board, with the saved level set to the level played.
ArrowCore::BoardScene PrepareBoard(Engine::Runtime& runtime, const PlayArgs& play, const PlayFiles& files) {
  Core::Mgr::EventMgr::Create();
  auto* cache = Core::Utils::UserCacheMgr::Create();
  cache->InitSaveLocalData();
  auto* user = cache->GetUserData();
  if (play.theme) user->SetTheme(*play.theme);
  user->AddLevel(play.Level() - user->GetLevel());
  Core::Mgr::FetchableLoader::Create();
  auto* levels = Game::Mgr::LevelMgr::Create();
  if (files.level) levels->preLoadLevels[play.Level()] = files.level;
  return ArrowCore::BuildBoardScene(runtime);
}

// Loads the level to play from the level store before it starts, so that the frames of a tap log
// count from the level's start however long the file takes to arrive. Empty when it is ready;
// otherwise why not.
std::optional<std::string> PreloadLevel(Engine::Runtime& runtime, Engine::AssetCatalogue& catalogue, int level) {
  bool ready = false;
  std::optional<std::string> failure;
  Game::Mgr::LevelMgr::Instance()->PreLoadLevels(level, 1, [&] { ready = true; }, [&](int, const std::string& why) { failure = why; });
  for (int i = 0; i < 600 && !ready && !failure; ++i) {
    catalogue.WaitIdle();
    runtime.Tick();
  }
  if (!ready && !failure) failure = "the level file did not arrive";
  return ready ? std::nullopt : failure;
}

// Headless: records what level play asked for, and whether the level could be played.
class HeadlessServices : public ArrowCore::LoggingPlayServices {
public:
  std::optional<std::string> unavailable;
  void LevelUnavailable(int level, const std::string& message, std::function<void()> retry) override {
    LoggingPlayServices::LevelUnavailable(level, message, std::move(retry));
    unavailable = message;
  }
};

int RunHeadlessPlay(const AppOptions& options, const PlayArgs& play, const PlayFiles& files) {
  auto store = OpenStore(options);
  HeadlessServices services;
  ArrowCore::SetPlayServices(&services);
  int exitCode = 0;
  {
    Engine::Runtime runtime(std::make_unique<Engine::FixedStepClock>());
    Engine::AssetCatalogue catalogue(runtime, Engine::ResolveAssetRoot(options.assetsDir.value_or("")));
    ArrowCore::BoardScene scene = PrepareBoard(runtime, play, files);
    if (auto failure = PreloadLevel(runtime, catalogue, play.Level())) {
      std::cerr << Game::Mgr::LevelMgr::GetLevelPath(play.Level()) << ": " << *failure << "\n";
      ArrowCore::SetPlayServices(nullptr);
      Core::Mgr::EventMgr::Terminate();
      return 2;
    }
    scene.game->Init(scene.hearts, nullptr, play.Level(), scene.slider);
    ArrowCore::ReplayResult result;
    if (files.hasTaps) {
      result = ArrowCore::ReplayTaps(runtime, *scene.game, files.taps, options.frames.value_or(36000));
    } else {
      runtime.RunFrames(options.frames.value_or(1));
      result.state = scene.game->State();
      result.hearts = scene.game->heart;
      result.lines = static_cast<int>(scene.game->GetAllLines().size());
    }
    if (services.unavailable) {
      std::cerr << (play.levelFile ? *play.levelFile : Game::Mgr::LevelMgr::GetLevelPath(play.Level())) << ": " << *services.unavailable
                << "\n";
      exitCode = 2;
    } else {
      std::cout << result.Line() << std::endl;
    }
    runtime.SendApplicationQuit();
  }
  ArrowCore::SetPlayServices(nullptr);
  Core::Mgr::EventMgr::Terminate();
  return exitCode;
}

// Mouse and keyboard from the window, then the taps of a log on top.
class WindowAndTaps final : public Engine::IInputSource {
public:
  WindowAndTaps(Engine::IInputSource& window, Engine::IInputSource* taps) : _window(window), _taps(taps) {}
  void Pump(Engine::Input& input, Engine::Runtime& runtime) override {
    _window.Pump(input, runtime);
    if (_taps) _taps->Pump(input, runtime);
  }

private:
  Engine::IInputSource& _window;
  Engine::IInputSource* _taps;
};

int RunWindowPlay(const AppOptions& options, const PlayArgs& play, const PlayFiles& files) {
  auto window = OpenWindow(WindowOptionsFrom(options));
  if (!window) return 1;
  auto store = OpenStore(options);
  // Frames that look like the last one shown are neither drawn nor presented.
  Engine::RepaintFilter repaint(window->renderer());
  Engine::RenderSystem renderSystem(repaint);
  Engine::SdlInputSource windowInput(window.get());
  windowInput.onRepaintNeeded = [&repaint] { repaint.RequestRepaint(); };
  int exitCode = 0;
  {
    Engine::Runtime runtime(WindowClock(*window));
    runtime.targetFrameRate = 60;
    Engine::AssetCatalogue catalogue(runtime, Engine::ResolveAssetRoot(options.assetsDir.value_or("")));
    runtime.SetDrawStep(&renderSystem);
    ArrowCore::BoardScene scene = PrepareBoard(runtime, play, files);
    auto* overlay = runtime.CreateObject("Overlay")->AddComponent<InterimOverlay>();
    overlay->Build();
    // Desktop keys (Esc, F11, + and -), re-framing on resize and saving on pause.
    Engine::Window* owner = window.get();
    runtime.CreateObject("Desktop")->AddComponent<ArrowCore::DesktopPlay>()->toggleFullScreen = [owner] { Engine::ToggleFullScreen(*owner); };
    ArrowCore::SetPlayServices(overlay);
    if (files.level) {
      // A level file plays again after a win, rather than going on to the shipped levels.
      ArrowCore::ArrowGameManager* game = scene.game;
      overlay->replayAfterWin = [game, &play, &files] {
        Game::Mgr::LevelMgr::Instance()->preLoadLevels[play.Level()] = files.level;
        auto* user = Core::Utils::UserCacheMgr::Instance()->GetUserData();
        user->AddLevel(play.Level() - user->GetLevel());
        game->NextLevel(play.Level());
      };
    }
    // A level that cannot be loaded is reported on the overlay by level play itself.
    PreloadLevel(runtime, catalogue, play.Level());
    scene.game->Init(scene.hearts, nullptr, play.Level(), scene.slider);

    std::optional<ArrowCore::TapLogInput> taps;
    if (files.hasTaps) taps.emplace(files.taps, runtime.frameCount() + 1);
    WindowAndTaps input(windowInput, taps ? &*taps : nullptr);
    runtime.SetInputSource(&input);

    exitCode = RunWindowFrames(runtime, renderSystem, options);
    runtime.SendApplicationQuit();
    ArrowCore::SetPlayServices(nullptr);
    runtime.SetDrawStep(nullptr);
    runtime.SetInputSource(nullptr);
  }
  Core::Mgr::EventMgr::Terminate();
  return exitCode;
}

}  // namespace

int RunPlay(const AppOptions& options, const PlayArgs& play) {
  PlayFiles files;
  if (!LoadFiles(play, files)) return 2;
  return options.headless ? RunHeadlessPlay(options, play, files) : RunWindowPlay(options, play, files);
}

}  // namespace App
