#include "Load/GameScenes.h"

#include "ArrowCore/BoardScene.h"
#include "ArrowCore/PlayRules.h"
#include "Core/Mgr/UIMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Camera.h"
#include "Game/ui/UiTheme.h"
#include "Game/ui/UiRoot.h"
#include "Load/BootScreen.h"
#include "Load/Load.h"
#include "Main/Main.h"

namespace GameScenes {

void BuildBoot(Engine::Runtime& runtime) {
  // The boot screen covers everything; the camera only clears behind it.
  runtime.CreateObject("Boot Camera")->AddComponent<Engine::Camera>()->backgroundColor =
      UiTheme::Of(UiTheme::Role::Screen, BootScreen::DarkTheme());
  Core::Mgr::UIMgr* ui = UiRoot::Create(runtime);
  BootScreen screen = BootScreen::Build(runtime, ui->uiRoot);
  ui->uiLoading = screen.overlay;
  // Switched on only once its fields are set, so that it wakes with them in place.
  Engine::SceneObject* object = runtime.CreateObject("Load");
  object->SetActive(false);
  auto* load = object->AddComponent<Load>();
  load->uiRoot = ui->uiRoot;
  load->Bind(screen);
  load->nextScene = Main;
  object->SetActive(true);
}

ArrowCore::BoardSceneOptions MainBoardOptions() {
  ArrowCore::BoardSceneOptions options;
  // The boot has loaded the saved record before it loads "Main".
  if (auto* cache = Core::Utils::UserCacheMgr::Instance())
    options.hearts = ArrowCore::PlayRules::HeartsForGroup(cache->GetUserData()->GetAbType());
  return options;
}

void BuildMain(Engine::Runtime& runtime) {
  ArrowCore::BoardScene board = ArrowCore::BuildBoardScene(runtime, MainBoardOptions());
  // The game screen brings its own heart rows (one per A/B group) and hands one to level play;
  // the board's own slots, for the play modes without screens, stay out of sight.
  if (board.hearts) board.hearts->SetActive(false);
  runtime.CreateObject("Main")->AddComponent<::Main>();
}

void Register(Engine::Runtime& runtime) {
  runtime.RegisterScene(Boot, BuildBoot);
  runtime.RegisterScene(Main, BuildMain);
}

}  // namespace GameScenes
