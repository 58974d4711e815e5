#include "App/GameMode.h"
#include "App/WindowSession.h"

#include <memory>

#include "App/ProcessServices.h"
#include "ArrowCore/DesktopPlay.h"
#include "Core/Base/IButton.h"
#include "Core/Utils/ICacheUtils.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Engine/core/Environment.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/assets/FixedStepDriver.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/platform/FullScreen.h"
#include "Engine/platform/Window.h"
#include "Engine/ui/EventSystem.h"
#include "Engine/ui/RectTransform.h"
#include "ArrowCore/DailyBoard.h"
#include "Load/GameScenes.h"
#include "Load/Load.h"

namespace App {
namespace {

// Presses the boot's login button once each time it is shown: a press on its centre on one frame
// and the release on the next, on top of whatever the window delivers.
class LoginPresser final : public Engine::IInputSource {
public:
  explicit LoginPresser(Engine::IInputSource* inner) : _inner(inner) {}
  void Pump(Engine::Input& input, Engine::Runtime& runtime) override {
    if (_inner) _inner->Pump(input, runtime);
    if (_pressed) {
      input.SetMousePosition(_at);
      input.ReleaseMouse(0);
      _pressed = false;
      return;
    }
    Load* load = runtime.FindComponentOfType<Load>();
    bool shown = load && load->stage() == Load::Stage::LoginButton && load->btnLogin &&
                 load->btnLogin->sceneObject()->activeInHierarchy();
    if (!shown) {
      _done = false;
      return;
    }
    if (_done) return;
    auto* rect = load->btnLogin->GetComponent<Engine::RectTransform>();
    if (!rect) return;
    Engine::Rect screen = rect->ScreenRect();
    _at = {screen.x + screen.width / 2, screen.y + screen.height / 2};
    input.SetMousePosition(_at);
    input.PressMouse(0);
    _pressed = true;
    _done = true;
    Engine::Log::Info("Pressing the login button");
  }

private:
  Engine::IInputSource* _inner;
  Engine::Vector2 _at;
  bool _pressed = false;
  bool _done = false;  // pressed while this showing lasts
};

// Saves the language asked for on the command line where the boot reads it.
void ApplyLanguage(const GameArgs& game) {
  if (game.lang) Core::Utils::ICacheUtils::SetData(Core::Utils::LocalizationUtils::LocalizationCache, *game.lang);
}

void StartGame(Engine::Runtime& runtime) {
  GameScenes::Register(runtime);
  runtime.LoadScene(GameScenes::Boot);
}

int RunHeadlessGame(const AppOptions& options, const GameArgs& game) {
  int frames = options.frames.value_or(1);
  {
    Engine::Runtime runtime(std::make_unique<Engine::FixedStepClock>());
    ProcessServices services(options, runtime);
    ApplyLanguage(game);
    LoginPresser presser(nullptr);
    runtime.SetInputSource(&presser);
    StartGame(runtime);
    // The fixed clock runs far faster than files arrive: each frame waits for the loads asked for
    // so far, so a headless run is the same run every time.
    Engine::FixedStepDriver(runtime, services.catalogue()).Run(frames);
    Engine::Log::Info("Headless game finished after " + std::to_string(runtime.frameCount()) + " frames in scene " +
                      runtime.ActiveSceneName());
    runtime.SendApplicationQuit();
    runtime.SetInputSource(nullptr);
  }
  return 0;
}

int RunWindowGame(const AppOptions& options, const GameArgs& game) {
  auto session = WindowSession::Open(options, {});
  if (!session) return 1;
  Engine::Runtime& runtime = session->runtime();
  LoginPresser presser(session->windowInput());
  if (game.pressLogin) runtime.SetInputSource(&presser);
  ProcessServices services(options, runtime);
  ApplyLanguage(game);
  StartGame(runtime);
  // Desktop keys (Esc, F11, + and −, H), re-framing on resize and the save on focus loss, for
  // the whole run: kept across the change from the boot scene to "Main".
  auto* desktop = runtime.CreateObject("Desktop")->AddComponent<ArrowCore::DesktopPlay>();
  desktop->toggleFullScreen = [owner = session->window()] { Engine::ToggleFullScreen(*owner); };
  runtime.DontDestroyOnLoad(desktop->sceneObject());
  return session->RunFrames(options);
}

}  // namespace

int RunGame(const AppOptions& options, const GameArgs& game) {
  // The game on the desktop reads its language on a first start from the desktop's locale.
  Engine::SystemEnvironment environment;
  Engine::Environment::SetCurrent(&environment);
  if (game.date) Game::Mgr::DailyBoard::PinToday(Game::Mgr::DailyBoard::ParseDay(*game.date));
  int exitCode = options.headless ? RunHeadlessGame(options, game) : RunWindowGame(options, game);
  Engine::Environment::SetCurrent(nullptr);
  return exitCode;
}

}  // namespace App
