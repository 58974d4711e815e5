#include "App/GameMode.h"
#include "App/WindowLoop.h"

#include <memory>
#include <string_view>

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
#include "Engine/platform/SdlInputSource.h"
#include "Engine/platform/Window.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/render/RepaintFilter.h"
#include "Engine/ui/EventSystem.h"
#include "Engine/ui/RectTransform.h"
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
  auto window = OpenWindow(WindowOptionsFrom(options));
  if (!window) return 1;
  // Declared in this order so they go in reverse: the scenes first, then drawing, then the window.
  // Frames that look like the last one shown are neither drawn nor presented.
  Engine::RepaintFilter repaint(window->renderer());
  Engine::RenderSystem renderSystem(repaint);
  Engine::SdlInputSource windowInput(window.get());
  windowInput.onRepaintNeeded = [&repaint] { repaint.RequestRepaint(); };
  LoginPresser presser(&windowInput);
  int exitCode = 0;
  {
    Engine::Runtime runtime(WindowClock(*window));
    runtime.targetFrameRate = 60;
    runtime.SetInputSource(game.pressLogin ? static_cast<Engine::IInputSource*>(&presser) : &windowInput);
    runtime.SetDrawStep(&renderSystem);
    Engine::UiOverlay ui(runtime);
    renderSystem.AddOverlay(&ui, 100);
    ProcessServices services(options, runtime);
    ApplyLanguage(game);
    StartGame(runtime);
    // Desktop keys (Esc, F11, + and −, H), re-framing on resize and the save on focus loss, for
    // the whole run: kept across the change from the boot scene to "Main".
    auto* desktop = runtime.CreateObject("Desktop")->AddComponent<ArrowCore::DesktopPlay>();
    desktop->toggleFullScreen = [owner = window.get()] { Engine::ToggleFullScreen(*owner); };
    runtime.DontDestroyOnLoad(desktop->sceneObject());

    exitCode = RunWindowFrames(runtime, renderSystem, options);

    runtime.SendApplicationQuit();
    runtime.SetDrawStep(nullptr);
    runtime.SetInputSource(nullptr);
  }
  return exitCode;
}

}  // namespace

GameArgs ExtractGameArgs(int argc, const char* const* argv) {
  GameArgs out;
  if (argc > 0) out.rest.emplace_back(argv[0]);
  for (int i = 1; i < argc && out.ok(); ++i) {
    std::string_view arg = argv[i];
    if (arg == "--press-login") {
      out.pressLogin = true;
      out.requested = true;
    } else if (arg == "--lang" || arg.starts_with("--lang=")) {
      std::string_view value;
      if (arg == "--lang") {
        if (i + 1 >= argc) {
          out.error = "--lang needs a language code";
          break;
        }
        value = argv[++i];
      } else {
        value = arg.substr(7);
      }
      if (!Core::Utils::LocalizationUtils::validLanguages().count(std::string(value)))
        out.error = "--lang needs one of en, zh-Hans, zh-Hant, ja, ko, not \"" + std::string(value) + "\"";
      else
        out.lang = std::string(value);
      out.requested = true;
    } else {
      out.rest.emplace_back(arg);
    }
  }
  return out;
}

std::string GameUsageText() {
  return "The game (no play option):\n"
         "  --lang CODE           start in this language: en, zh-Hans, zh-Hant, ja, ko (saved as the choice)\n"
         "  --press-login         press the login button by itself when it shows (always so with --headless)\n";
}

int RunGame(const AppOptions& options, const GameArgs& game) {
  // The game on the desktop reads its language on a first start from the desktop's locale.
  Engine::SystemEnvironment environment;
  Engine::Environment::SetCurrent(&environment);
  int exitCode = options.headless ? RunHeadlessGame(options, game) : RunWindowGame(options, game);
  Engine::Environment::SetCurrent(nullptr);
  return exitCode;
}

}  // namespace App
