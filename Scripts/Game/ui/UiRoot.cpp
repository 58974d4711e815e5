/*
 * Builds the persistent interface root once and hands back its view manager; later calls return
 * the one that exists. The view table and root are set before the manager's Init, and the play
 * services come last, when the manager they open screens through is ready.
 */
#include "Game/ui/UiRoot.h"

#include "Core/Mgr/UIMgr.h"
#include "Core/Utils/CanvasScreenAdapter.h"
#include "Engine/core/Runtime.h"
#include "Engine/ui/Canvas.h"
#include "Engine/ui/RectTransform.h"
#include "Game/ui/ScreenPlayServices.h"
#include "Game/ui/UiComponents.h"

namespace UiRoot {

void SetViewTable(Core::Mgr::UIMgr& mgr) {
  mgr.uiConfigs = {
      {UIID::PanelHome, OrderLayer::Main},     {UIID::UITips, OrderLayer::tip},
      {UIID::PanelGame, OrderLayer::Main},     {UIID::PanelSettings, OrderLayer::pop},
      {UIID::PanelVictory, OrderLayer::pop},   {UIID::PanelDefeat, OrderLayer::pop},
      {UIID::PanelEnergy, OrderLayer::pop},    {UIID::PanelTheme, OrderLayer::pop},
      {UIID::PanelToast, OrderLayer::tip},     {UIID::PanelRateBox, OrderLayer::pop},
      {UIID::PanelNotice, OrderLayer::pop},    {UIID::PanelDaily, OrderLayer::pop},
      {UIID::PanelLevelMap, OrderLayer::pop},
  };
}

Core::Mgr::UIMgr* Create(Engine::Runtime& runtime) {
  // Runs ahead of the early return, so it is repeated on each call and must stay harmless when
  // repeated.
  UiComponents::Register();
  if (auto* existing = Core::Mgr::UIMgr::Instance()) return existing;
  Engine::SceneObject* root = runtime.CreateObject("UIRoot");
  // Without this the root, and the manager on it, would go with the scene that created it.
  runtime.DontDestroyOnLoad(root);
  root->AddComponent<Engine::RectTransform>();
  auto* scaler = root->AddComponent<Engine::CanvasScaler>();
  scaler->referenceResolution = {750, 1334};
  auto* canvas = root->AddComponent<Engine::Canvas>();
  canvas->sortingOrder = 0;
  root->AddComponent<Core::Utils::CanvasScreenAdapter>();
  auto* mgr = root->AddComponent<Core::Mgr::UIMgr>();
  SetViewTable(*mgr);
  mgr->uiRoot = root;
  mgr->Init();
  root->AddComponent<ScreenPlayServices>();
  return mgr;
}

}  // namespace UiRoot
