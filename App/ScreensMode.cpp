#include "App/ScreensMode.h"
#include "App/WholeNumber.h"
#include "App/WindowLoop.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "App/AppOptions.h"
#include "App/ProcessServices.h"
#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BoardScene.h"
#include "Core/Mgr/AdsMgr.h"
#include "Core/Mgr/AudioMgr.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Mgr/FetchableLoader.h"
#include "Core/Mgr/UIMgr.h"
#include "Core/Utils/IScheduler.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/platform/SdlInputSource.h"
#include "Engine/platform/Window.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/ui/EventSystem.h"
#include "Core/Configs/Constants.h"
#include "Core/Datas/UserData.h"
#include "Core/Mgr/DataMgr.h"
#include "ArrowCore/LevelMgr.h"
#include "ArrowCore/DailyBoard.h"
#include "Game/ui/PanelNotice.h"
#include "Game/ui/UiCommon.h"
#include "Game/ui/UiRoot.h"

namespace App {
namespace {

struct ScreenArgs {
  std::optional<UIID> open;
  std::optional<int> theme;
  std::optional<std::string> lang;
  std::optional<int> level;
  std::optional<int> group;  // 0 a, 1 b
  std::optional<Game::Mgr::DailyBoard::Day> date;
  std::vector<std::string> rest;
  std::string error;
};

bool IsScreenOption(std::string_view arg) {
  for (std::string_view name : {"--screens", "--open"})
    if (arg == name || (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=')) return true;
  return false;
}

ScreenArgs Extract(int argc, const char* const* argv) {
  ScreenArgs args;
  if (argc > 0) args.rest.emplace_back(argv[0]);
  for (int i = 1; i < argc && args.error.empty(); ++i) {
    std::string_view arg = argv[i];
    std::string name(arg.substr(0, arg.find('=')));
    auto value = [&]() -> std::optional<std::string> {
      if (auto eq = arg.find('='); eq != std::string_view::npos) return std::string(arg.substr(eq + 1));
      if (i + 1 < argc) return std::string(argv[++i]);
      args.error = name + " needs a value";
      return std::nullopt;
    };
    if (name == "--screens") continue;
    if (name == "--open") {
      auto v = value();
      if (!v) break;
      auto id = UIIDFromName(*v);
      if (!id) args.error = "--open: no screen called '" + *v + "' (PanelHome, PanelGame, PanelSettings, ...)";
      args.open = id;
    } else if (name == "--theme") {
      auto v = value();
      int n = 0;
      if (!v) break;
      if (!ParseWhole(*v, n) || (n != 1 && n != 2)) args.error = "--theme must be 1 (light) or 2 (dark)";
      args.theme = n;
    } else if (name == "--lang") {
      auto v = value();
      if (!v) break;
      if (!Core::Utils::FindLanguage(*v)) args.error = "--lang must be one of en, zh-Hans, zh-Hant, ja, ko";
      args.lang = *v;
    } else if (name == "--level") {
      auto v = value();
      int n = 0;
      if (!v) break;
      if (!ParseWhole(*v, n) || n < 1) args.error = "--level must be a whole number from 1";
      args.level = n;
    } else if (name == "--date") {
      auto v = value();
      if (!v) break;
      args.date = Game::Mgr::DailyBoard::ParseDay(*v);
      if (!args.date) args.error = "--date must be a day of the form YYYY-MM-DD from 1970 to 9999";
    } else if (name == "--group") {
      auto v = value();
      if (!v) break;
      if (*v != "a" && *v != "b") args.error = "--group must be a or b";
      args.group = *v == "b" ? 1 : 0;
    } else {
      args.rest.emplace_back(arg);
    }
  }
  return args;
}

// A folder for one run's saved records, removed afterwards.
class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "unspool-screens-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  const std::string& path() const { return _path; }

private:
  std::string _path;
};

// What the boot prepares before the main scene: every long-lived service, the saved records,
// the language table, the game screen's template and the current level's file.
bool Prepare(Engine::Runtime& runtime, Engine::AssetCatalogue& catalogue, const ScreenArgs& args) {
  Core::Utils::LocalizationUtils::Init();
  if (args.lang) Core::Utils::LocalizationUtils::currentLan = *args.lang;  // this run only, not saved
  Core::Utils::IScheduler::Create();
  Core::Mgr::EventMgr::Create();
  auto* data = Game::Mgr::DataMgr::Create();
  auto* cache = Core::Utils::UserCacheMgr::Create();
  cache->InitSaveLocalData();
  Core::Mgr::AdsMgr::Create()->InitSdk();
  Core::Mgr::FetchableLoader::Create();
  auto* levels = Game::Mgr::LevelMgr::Create();
  Core::Mgr::AudioMgr::Create();

  auto* user = cache->GetUserData();
  if (args.group) {
    user->GetData().abType = *args.group;
    user->SetTheme(user->GetTheme());  // every setter writes the whole record
  }
  if (args.theme) user->SetTheme(*args.theme);
  if (args.level) user->AddLevel(*args.level - user->GetLevel());
  Constants::heartNum = UiCommon::IsGroupB(user->GetAbType()) ? 5 : 3;
  Engine::Log::Info(UiCommon::IsGroupB(user->GetAbType()) ? "userB" : "userA");

  ArrowCore::BuildBoardScene(runtime);
  // The game screen brings its own heart row.
  if (auto* worldHearts = runtime.FindObject("Hearts")) runtime.Destroy(worldHearts);
  Core::Mgr::UIMgr* mgr = UiRoot::Create(runtime);

  int pending = 3;
  auto done = [&pending] { --pending; };
  data->preload(done, [&pending](const std::string&) { --pending; });
  mgr->Preload(UIID::PanelGame, done, [&pending](const std::string&) { --pending; });
  levels->PreLoadLevels(user->GetLevel(), 1, done, [&pending](int, const std::string&) { --pending; });
  for (int i = 0; i < 600 && pending > 0; ++i) {
    catalogue.WaitIdle();
    runtime.Tick();
  }
  if (pending > 0) Engine::Log::Error("The game could not be prepared in time; starting anyway");
  return true;
}

// The main scene's start, and the screen asked for on top.
void Start(Engine::Runtime& runtime, Engine::AssetCatalogue& catalogue, const ScreenArgs& args) {
  auto* mgr = Core::Mgr::UIMgr::Instance();
  if (args.open == UIID::PanelHome || args.open == UIID::PanelDaily) {
    mgr->OpenView(UIID::PanelHome, UIID::UINone);
    // The daily screen stands over the home screen, where its chip opens it.
    if (args.open == UIID::PanelDaily) mgr->OpenView(UIID::PanelDaily, UIID::PanelHome);
  } else {
    mgr->OpenView(UIID::PanelGame, UIID::PanelHome, Core::Base::UIParams{Core::Base::UIAction(UiCommon::HideLoading)});
  }
  if (auto* audio = Core::Mgr::AudioMgr::Instance()) audio->playMusic(Core::Mgr::AudioId::Bgm, true, 1);
  if (!args.open || *args.open == UIID::PanelHome || *args.open == UIID::PanelDaily || *args.open == UIID::PanelGame) return;
  for (int i = 0; i < 4; ++i) {
    catalogue.WaitIdle();
    runtime.Tick();
  }
  Core::Base::UIParams list;
  switch (*args.open) {
    case UIID::PanelVictory:
      list.emplace_back(Core::Base::UIAction([] {
        if (auto* game = ArrowCore::ArrowGameManager::Instance()) game->NextLevel(UiCommon::User()->GetLevel());
      }));
      break;
    case UIID::PanelDefeat:
      list.emplace_back(Core::Base::UIAction([] {
        if (auto* game = ArrowCore::ArrowGameManager::Instance()) game->Revive();
      }));
      break;
    case UIID::PanelToast:
    case UIID::UITips:
      list.emplace_back(std::string("No Ad"));
      break;
    case UIID::PanelNotice:  // the notice of a level that cannot be loaded, with its retry
      list = PanelNotice::Params(PanelNotice::CannotLoadTitleId, PanelNotice::CannotLoadMessageId,
                                 UiCommon::User()->GetLevel(), [] {
                                   if (auto* game = ArrowCore::ArrowGameManager::Instance()) game->RestartGame();
                                 });
      break;
    default:
      break;
  }
  mgr->OpenView(*args.open, UIID::PanelGame, list);
}

int Run(const AppOptions& options, const ScreenArgs& args) {
  std::unique_ptr<Engine::Window> window;
  std::unique_ptr<Engine::RenderSystem> renderSystem;
  std::unique_ptr<Engine::SdlInputSource> input;
  if (!options.headless) {
    window = OpenWindow(WindowOptionsFrom(options));
    if (!window) return 1;
    renderSystem = std::make_unique<Engine::RenderSystem>(window->renderer());
    input = std::make_unique<Engine::SdlInputSource>(window.get());
  }
  // A picture run goes frame by frame on the fixed clock, as fast as it can, so it always shows
  // the same moment.
  bool fixed = options.headless || options.screenshot;
  int exitCode = 0;
  {
    Engine::Runtime runtime(fixed ? std::unique_ptr<Engine::IClock>(std::make_unique<Engine::FixedStepClock>())
                                  : std::make_unique<Engine::RealClock>());
    runtime.targetFrameRate = 60;
    ProcessServices services(options, runtime);
    Engine::UiOverlay ui(runtime);
    if (renderSystem) {
      renderSystem->AddOverlay(&ui, 100);
      runtime.SetDrawStep(renderSystem.get());
      runtime.SetInputSource(input.get());
    }
    Prepare(runtime, services.catalogue(), args);
    Start(runtime, services.catalogue(), args);
    int framesRun = 0;
    while (!runtime.QuitRequested() && (!options.frames || framesRun < *options.frames)) {
      if (!fixed) runtime.clock().WaitForFrame(runtime.targetFrameRate);
      if (fixed) services.catalogue().WaitIdle();
      runtime.Tick();
      ++framesRun;
    }
    if (options.screenshot && renderSystem && !renderSystem->CaptureFrame(runtime, *options.screenshot)) exitCode = 1;
    runtime.SendApplicationQuit();
    runtime.SetDrawStep(nullptr);
    runtime.SetInputSource(nullptr);
  }
  Core::Mgr::AdsMgr::Terminate();
  Core::Mgr::EventMgr::Terminate();
  return exitCode;
}

}  // namespace

bool WantsScreens(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (IsScreenOption(argv[i])) return true;
  return false;
}

std::string ScreensUsageText() {
  return "The game with its screens:\n"
         "  --screens                 play with every screen (home, game, results, settings, ...)\n"
         "  --open SCREEN             also show SCREEN over the game screen (PanelSettings, PanelVictory,\n"
         "                            PanelDefeat, PanelTheme, PanelEnergy, PanelRateBox, PanelToast, UITips,\n"
         "                            PanelNotice);\n"
         "                            PanelHome starts on the home screen, PanelDaily on the daily screen over it\n"
         "  --theme 1|2               light or dark theme (saved)\n"
         "  --lang CODE               interface language for this run: en, zh-Hans, zh-Hant, ja, ko\n"
         "  --level N                 play level N (saved)\n"
         "  --group a|b               A/B group (saved)\n"
         "  --date YYYY-MM-DD         the day the daily board is of (instead of the local date)\n"
         "  With --screenshot and no --data-dir the records live in a scratch folder for the run.\n";
}

int RunScreens(int argc, const char* const* argv) {
  const std::string program = argc > 0 ? argv[0] : "unspool";
  ScreenArgs args = Extract(argc, argv);
  std::vector<const char*> rest;
  for (const std::string& arg : args.rest) rest.push_back(arg.c_str());
  ParseOutcome parsed = ParseCommandLine(static_cast<int>(rest.size()), rest.data());
  if (!args.error.empty() || !parsed.ok()) {
    std::cerr << program << ": " << (args.error.empty() ? parsed.error : args.error) << "\n"
              << UsageText(program) << ScreensUsageText();
    return 2;
  }
  AppOptions options = parsed.options;
  if (options.help) {
    std::cout << UsageText(program) << ScreensUsageText();
    return 0;
  }
  std::optional<ScratchFolder> scratch;
  if (options.screenshot && !options.dataDir) {
    scratch.emplace();
    if (!scratch->path().empty()) options.dataDir = scratch->path();
  }
  if (args.date) Game::Mgr::DailyBoard::PinToday(args.date);
  return Run(options, args);
}

}  // namespace App
