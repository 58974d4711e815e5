/*
 * Runs the full game with its screens from one command line. RunScreens settles where the saved
 * records live and hands Run the reduced ScreenRun. Run opens the session and the process
 * services, then calls Prepare, which creates the managers, applies the overrides to the saved
 * record and loads the first files, and Start, which opens the screens, before the frame loop.
 * Teardown goes the other way: services, session, then the ads and event managers.
 */
#include "App/ScreensMode.h"
#include "App/WindowSession.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "App/ProcessServices.h"
#include "ArrowCore/PlayRules.h"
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
#include "Engine/platform/Window.h"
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

// What the screens read from the command line.
struct ScreenRun {
  // Empty without --open; Start then shows the plain game screen, the same as for PanelGame.
  std::optional<UIID> open;
  std::optional<int> theme;
  std::optional<std::string> lang;
  std::optional<int> level;
  std::optional<int> group;  // 0 a, 1 b
};

ScreenRun RunFrom(const CommandLine& line) {
  ScreenRun run;
  if (line.screens.open) run.open = UIIDFromName(*line.screens.open);
  run.theme = line.play.theme;
  run.lang = line.game.lang;
  run.level = line.play.level;
  run.group = line.screens.group;
  return run;
}

// A folder for one run's saved records, removed afterwards.
class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "unspool-screens-XXXXXX").string();
    // mkdtemp fills in the X's inside this buffer, so the pattern is also the result; on failure
    // _path stays empty, which the destructor and RunScreens both check.
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~ScratchFolder() {
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  const std::string& path() const { return _path; }

private:
  std::string _path;
};

// What the boot prepares before the main scene: every long-lived service, the saved records,
// the language table, the game screen's template and the current level's file.
bool Prepare(Engine::Runtime& runtime, Engine::AssetCatalogue& catalogue, const ScreenRun& args) {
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
  // The group is applied before the board is built, because the heart count below depends on the
  // group in the record.
  if (args.group) {
    user->GetData().abType = *args.group;
    user->SetTheme(user->GetTheme());  // every setter writes the whole record
  }
  if (args.theme) user->SetTheme(*args.theme);
  // AddLevel takes a difference: with level 12 saved, --level 5 adds -7.
  if (args.level) user->AddLevel(*args.level - user->GetLevel());
  Engine::Log::Info(UiCommon::IsGroupB(user->GetAbType()) ? "userB" : "userA");

  ArrowCore::BoardSceneOptions boardOptions;
  boardOptions.hearts = ArrowCore::PlayRules::HeartsForGroup(user->GetAbType());
  ArrowCore::BuildBoardScene(runtime, boardOptions);
  // The game screen brings its own heart row.
  if (auto* worldHearts = runtime.FindObject("Hearts")) runtime.Destroy(worldHearts);
  Core::Mgr::UIMgr* mgr = UiRoot::Create(runtime);

  // One count for each load below. Success and failure both lower it, so a failed file ends its
  // wait instead of holding up the start.
  int pending = 3;
  auto done = [&pending] { --pending; };
  data->preload(done, [&pending](const std::string&) { --pending; });
  mgr->Preload(UIID::PanelGame, done, [&pending](const std::string&) { --pending; });
  levels->PreLoadLevels(user->GetLevel(), 1, done, [&pending](int, const std::string&) { --pending; });
  // WaitIdle comes before Tick so that finished files can be delivered in that frame; the loop
  // stops once all three loads have reported, or after 600 passes.
  for (int i = 0; i < 600 && pending > 0; ++i) {
    catalogue.WaitIdle();
    runtime.Tick();
  }
  if (pending > 0) Engine::Log::Error("The game could not be prepared in time; starting anyway");
  return true;
}

// The main scene's start, and the screen asked for on top.
void Start(Engine::Runtime& runtime, Engine::AssetCatalogue& catalogue, const ScreenRun& args) {
  auto* mgr = Core::Mgr::UIMgr::Instance();
  if (args.open == UIID::PanelHome || args.open == UIID::PanelDaily) {
    mgr->OpenView(UIID::PanelHome, UIID::UINone);
    // The daily screen stands over the home screen, where its chip opens it.
    if (args.open == UIID::PanelDaily) mgr->OpenView(UIID::PanelDaily, UIID::PanelHome);
  } else {
    mgr->OpenView(UIID::PanelGame, UIID::PanelHome, Core::Base::UIParams{Core::Base::UIAction(UiCommon::HideLoading)});
  }
  if (auto* audio = Core::Mgr::AudioMgr::Instance()) audio->playMusic(Core::Mgr::AudioId::Bgm, true, 1);
  // The emptiness test must stay first, as the others dereference open. The screens named here are
  // already up, so nothing more is stacked on them.
  if (!args.open || *args.open == UIID::PanelHome || *args.open == UIID::PanelDaily || *args.open == UIID::PanelGame) return;
  for (int i = 0; i < 4; ++i) {
    catalogue.WaitIdle();
    runtime.Tick();
  }
  Core::Base::UIParams list;
  switch (*args.open) {
    case UIID::PanelVictory:
      // The action looks the game up when it runs, not now, and does nothing if there is none; the
      // level is likewise read at that moment.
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

int Run(const AppOptions& options, const ScreenRun& args) {
  // A picture run goes frame by frame on the fixed clock, as fast as it can, so it always shows
  // the same moment; headless, nothing is opened or drawn.
  WindowSessionSetup setup;
  setup.window = !options.headless;
  setup.skipUnchangedFrames = false;
  // A plain window run leaves the clock unfixed; --screenshot keeps the window but fixes the
  // clock; --headless fixes it with no window.
  setup.fixedClock = options.headless || options.screenshot;
  auto session = WindowSession::Open(options, setup);
  if (!session) return 1;
  int exitCode = 0;
  {
    Engine::Runtime& runtime = session->runtime();
    // Declared inside this block so that the store is saved and the catalogue freed while the
    // session's runtime still exists.
    ProcessServices services(options, runtime);
    Prepare(runtime, services.catalogue(), args);
    Start(runtime, services.catalogue(), args);
    std::function<void()> waitForFiles;
    // On the fixed clock frames can outrun file loading, so RunFrames is given a wait for the
    // catalogue; otherwise the function stays empty.
    if (setup.fixedClock) waitForFiles = [&services] { services.catalogue().WaitIdle(); };
    exitCode = session->RunFrames(options, waitForFiles);
  }
  // Both managers below are still there while the session and its runtime are torn down.
  session.reset();
  Core::Mgr::AdsMgr::Terminate();
  Core::Mgr::EventMgr::Terminate();
  return exitCode;
}

}  // namespace

int RunScreens(const CommandLine& line) {
  AppOptions options = line.app;
  std::optional<ScratchFolder> scratch;
  // The scratch folder outlives Run, so the records saved as the services close still have a place
  // to go. A data folder given explicitly is used as it is.
  if (options.screenshot && !options.dataDir) {
    scratch.emplace();
    if (!scratch->path().empty()) options.dataDir = scratch->path();
  }
  if (line.game.date) Game::Mgr::DailyBoard::PinToday(Game::Mgr::DailyBoard::ParseDay(*line.game.date));
  return Run(options, RunFrom(line));
}

}  // namespace App
