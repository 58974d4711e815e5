// The browser program: the same game as the desktop window, on the page's canvas. The browser
// owns the frame loop (one frame per animation frame); the saved data lives in /data, which the
// page keeps in the browser's storage (Engine/platform/web/WebStorage.h); the assets are the
// packed files mounted at /assets; host calls go to the page's host object (the boot picks the
// phone platform with Engine/platform/web/WebHostBridge.h).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

#include "App/AppOptions.h"
#include "App/ProcessServices.h"
#include "ArrowCore/DesktopPlay.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/core/Environment.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/platform/SdlInputSource.h"
#include "Engine/platform/Window.h"
#include "Engine/platform/web/WebPage.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/render/RepaintFilter.h"
#include "Engine/ui/EventSystem.h"
#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/HintPicker.h"
#include "ArrowCore/LineController.h"
#include "Core/Base/BaseUI.h"
#include "Core/Base/IButton.h"
#include "Core/Mgr/UIID.h"
#include "Core/Mgr/UIMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Core/Datas/UserData.h"
#include "Engine/core/Json.h"
#include "Engine/render/Camera.h"
#include "Engine/text/FontLibrary.h"
#include "Engine/ui/Dropdown.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/TextLabel.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Load/GameScenes.h"
#include "Load/Load.h"

namespace {

// Everything one page run owns, in the order it is built; it is torn down in reverse when the
// page asks the game to quit (never on an ordinary page close, where the browser just stops).
struct WebGame {
  Engine::SystemEnvironment environment;
  std::unique_ptr<Engine::Window> window;
  std::unique_ptr<Engine::RepaintFilter> repaint;
  std::unique_ptr<Engine::RenderSystem> renderSystem;
  std::unique_ptr<Engine::SdlInputSource> input;
  std::unique_ptr<Engine::Runtime> runtime;
  std::unique_ptr<Engine::UiOverlay> overlay;
  std::unique_ptr<App::ProcessServices> services;
};

WebGame* g_game = nullptr;

void Frame() {
  WebGame& game = *g_game;
  // Without threads the asset catalogue's work runs here, before the frame that delivers it.
  game.services->catalogue().WaitIdle();
  game.runtime->Tick();
  if (game.runtime->QuitRequested()) {
    emscripten_cancel_main_loop();
    game.runtime->SendApplicationQuit();
    game.runtime->SetDrawStep(nullptr);
    game.runtime->SetInputSource(nullptr);
    Engine::Log::Info("The game has quit");
  }
}

// Screen pixels (the drawing surface) to the page's CSS pixels, where touches land.
Engine::Vector2 ToCss(Engine::Vector2 pixels) {
  Engine::PixelSize css = Engine::WebPage::CanvasCssSize();
  Engine::PixelSize out = g_game->window->OutputSize();
  float sx = out.width > 0 ? static_cast<float>(css.width) / out.width : 1.f;
  float sy = out.height > 0 ? static_cast<float>(css.height) / out.height : 1.f;
  return {pixels.x * sx, pixels.y * sy};
}

nlohmann::json Point(Engine::Vector2 css) { return {{"x", css.x}, {"y", css.y}}; }

nlohmann::json CentreOf(Engine::SceneObject* object) {
  if (!object || !object->activeInHierarchy()) return nullptr;
  auto* rect = object->GetComponent<Engine::RectTransform>();
  if (!rect) return nullptr;
  Engine::Rect r = rect->ScreenRect();
  return Point(ToCss({r.x + r.width / 2, r.y + r.height / 2}));
}

// What the browser tests read to find where to touch: the scene, the open screens, the login
// button, the board's lines (the middle of each first segment, whether it can leave now) and,
// for "PanelName/path/in/template", that element's centre. Positions are in CSS pixels.
nlohmann::json Probe(const std::string& element) {
  Engine::Runtime& runtime = *g_game->runtime;
  nlohmann::json out;
  out["scene"] = runtime.ActiveSceneName();
  out["frame"] = runtime.frameCount();
  out["views"] = nlohmann::json::array();
  auto* ui = Core::Mgr::UIMgr::Instance();
  if (ui)
    for (UIID id : kAllScreens)
      if (ui->GetViewById(id)) out["views"].push_back(UIIDName(id));
  if (auto* load = runtime.FindComponentOfType<Load>(); load && load->btnLogin && load->stage() == Load::Stage::LoginButton)
    out["login"] = CentreOf(load->btnLogin->sceneObject());
  out["lines"] = nlohmann::json::array();
  bool idle = true;
  if (auto* game = runtime.FindComponentOfType<ArrowCore::ArrowGameManager>()) {
    auto& lines = game->GetAllLines();
    std::vector<ArrowCore::LineController*> free = ArrowCore::RankFreeLines(lines);
    Engine::Camera* camera = Engine::Camera::Main(runtime);
    for (auto* line : lines) {
      if (line->isClicked) idle = false;
      if (!camera || line->points.size() < 2) continue;
      Engine::Vector2 mid{(line->points[0].x + line->points[1].x) / 2, (line->points[0].y + line->points[1].y) / 2};
      nlohmann::json entry = Point(ToCss(camera->WorldToScreen(mid)));
      entry["free"] = std::find(free.begin(), free.end(), line) != free.end();
      out["lines"].push_back(entry);
    }
    out["board"] = true;
  }
  out["idle"] = idle;
  // Frames drawn and presented so far: a still board adds none.
  out["presented"] = g_game->repaint ? g_game->repaint->PresentedFrames() : 0;
  out["language"] = Core::Utils::LocalizationUtils::currentLan;
  // The texts on screen and the characters among them that the current face has no glyph for.
  out["texts"] = nlohmann::json::array();
  std::u32string missing;
  Engine::FontLibrary& fonts = Engine::FontLibrary::Shared();
  for (auto* label : runtime.FindComponentsOfType<Engine::TextLabel>()) {
    if (!label->sceneObject()->activeInHierarchy() || label->text.empty()) continue;
    out["texts"].push_back(label->text);
    for (char32_t c : fonts.MissingGlyphs(label->text, fonts.CurrentFace()))
      if (missing.find(c) == std::u32string::npos) missing.push_back(c);
  }
  out["missing"] = static_cast<int>(missing.size());
  if (auto* cache = Core::Utils::UserCacheMgr::Instance())
    if (auto* user = cache->GetUserData()) out["level"] = user->GetLevel();
  if (!element.empty() && ui) {
    size_t slash = element.find('/');
    auto id = UIIDFromName(element.substr(0, slash));
    Core::Base::BaseUI* view = id ? ui->GetViewById(*id) : nullptr;
    Engine::SceneObject* object = view ? (slash == std::string::npos ? view->sceneObject() : view->sceneObject()->Find(element.substr(slash + 1))) : nullptr;
    out["element"] = CentreOf(object);
    if (auto* dropdown = object ? object->GetComponent<Engine::Dropdown>() : nullptr; dropdown && dropdown->IsExpanded()) {
      out["items"] = nlohmann::json::array();
      for (int i = 0; i < static_cast<int>(dropdown->options.size()); ++i) {
        Engine::Rect r = dropdown->ItemScreenRect(i);
        out["items"].push_back(Point(ToCss({r.x + r.width / 2, r.y + r.height / 2})));
      }
    }
  }
  return out;
}

}  // namespace

// The browser tests' look into the running game (see Probe); the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* unspool_web_probe(const char* element) {
  static std::string text;
  text = g_game && g_game->runtime ? Probe(element ? element : "").dump() : "{}";
  return text.c_str();
}

int main() {
  static WebGame game;
  g_game = &game;
  Engine::Environment::SetCurrent(&game.environment);

  Engine::WindowOptions windowOptions;
  Engine::PixelSize cssSize = Engine::WebPage::CanvasCssSize();
  windowOptions.width = cssSize.width;
  windowOptions.height = cssSize.height;
  std::string error;
  game.window = Engine::Window::Open(windowOptions, &error);
  if (!game.window) {
    Engine::Log::Error("Cannot open the canvas: " + error);
    return 1;
  }
  game.repaint = std::make_unique<Engine::RepaintFilter>(game.window->renderer());
  game.renderSystem = std::make_unique<Engine::RenderSystem>(*game.repaint);
  game.input = std::make_unique<Engine::SdlInputSource>(game.window.get());
  game.input->onRepaintNeeded = [] { g_game->repaint->RequestRepaint(); };

  game.runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::RealClock>());
  game.runtime->targetFrameRate = 60;
  game.runtime->SetInputSource(game.input.get());
  game.runtime->SetDrawStep(game.renderSystem.get());
  game.overlay = std::make_unique<Engine::UiOverlay>(*game.runtime);
  game.renderSystem->AddOverlay(game.overlay.get(), 100);

  App::AppOptions options;
  options.dataDir = Engine::WebPage::DataFolder;
  options.assetsDir = Engine::WebPage::AssetFolder;
  game.services = std::make_unique<App::ProcessServices>(options, *game.runtime);

  GameScenes::Register(*game.runtime);
  game.runtime->LoadScene(GameScenes::Boot);
  // Re-framing the board when the canvas changes shape, and the save when the page is hidden.
  auto* play = game.runtime->CreateObject("Desktop")->AddComponent<ArrowCore::DesktopPlay>();
  game.runtime->DontDestroyOnLoad(play->sceneObject());

  Engine::WebPage::Started();
  // The browser calls Frame once per animation frame; main returns and the page lives on.
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
