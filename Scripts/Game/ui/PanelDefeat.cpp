/*
 * Wires the three buttons of the lost-level screen and shows its ads. Start reads the lost level
 * once and the handlers carry that copy, so the lose, revive and retry events name the same level
 * whatever the board does later. Revive and retry share the _waitingForVideo flag, while going
 * home stays possible with a video pending. Keys have no path of their own: they press the buttons
 * and so pass the same checks.
 */
#include "Game/ui/PanelDefeat.h"

#include "ArrowCore/ArrowGameManager.h"
#include "Core/Mgr/AdsMgr.h"
#include "Core/Mgr/AudioMgr.h"
#include "Core/Mgr/UIMgr.h"
#include "Engine/core/Runtime.h"
#include "Engine/input/Input.h"
#include "Engine/core/Log.h"
#include "Core/Datas/UserData.h"
#include "Game/ui/UiCommon.h"

using Core::Mgr::AdsMgr;

void PanelDefeat::Init(const Core::Base::UIParams& list) {
  if (list.empty()) Engine::Log::Warning("PanelDefeat: opened without the revive action");
  _callback = Core::Base::ActionParam(list, 0);
}

void PanelDefeat::Start() {
  btnRestart = Link<Core::Base::IButton>("btnRestart");
  btnClose = Link<Core::Base::IButton>("btnClose");
  btnRetry = Link<Core::Base::IButton>("btnRetry");
  // The level that was lost: after a jump it is not the saved one.
  auto* game = ArrowCore::ArrowGameManager::Instance();
  int level = game ? game->CurrentLevel() : UiCommon::User()->GetLevel();
  AdsMgr::Create()->TrackEvent(UiCommon::LevelEvent("lose", level));
  if (auto* audio = Core::Mgr::AudioMgr::Instance()) audio->PlayEffect(Core::Mgr::AudioId::Failed, false);

  Engine::Ref<PanelDefeat> self = RefAs<PanelDefeat>();
  if (btnRestart)
    btnRestart->OnClick.Add([self, level](Engine::SceneObject*) {
      PanelDefeat* view = self.Get();
      // One pending video blocks a second request here and a retry below, so the board cannot be
      // restarted and then revived by a late reward.
      if (!view || view->isClose || view->_waitingForVideo) return;
      view->_waitingForVideo = true;
      AdsMgr::Create()->DisplayRewardVideoAd({}, [self, level](bool ok, const std::string&) {
        PanelDefeat* v = self.Get();
        if (!v) return;
        // Cleared ahead of the result check, so a failed video leaves both revive and retry usable
        // again.
        v->_waitingForVideo = false;
        if (!ok || v->isClose) return;  // no video: the screen stays (the facade shows "No Ad")
        if (v->_callback) v->_callback();
        AdsMgr::Create()->TrackEvent(UiCommon::LevelEvent("ad_revive", level));
        // The revive action has run code of its own by now, so the screen is looked up afresh
        // instead of going on through v.
        if (PanelDefeat* still = self.Get()) still->CloseUI();
      });
    });
  if (btnClose)
    btnClose->OnClick.Add([self](Engine::SceneObject*) {
      PanelDefeat* view = self.Get();
      if (!view || view->isClose) return;
      if (auto* game = ArrowCore::ArrowGameManager::Instance()) game->ClearGame();
      if (auto* mgr = Core::Mgr::UIMgr::Instance()) {
        mgr->CloseViewById(UIID::PanelGame);
        mgr->OpenView(UIID::PanelHome, UIID::UINone);
      }
      if (PanelDefeat* still = self.Get()) still->CloseUI();
    });
  if (btnRetry)
    btnRetry->OnClick.Add([self, level](Engine::SceneObject*) {
      PanelDefeat* view = self.Get();
      if (!view || view->isClose || view->_waitingForVideo) return;
      AdsMgr::Create()->TrackEvent(UiCommon::LevelEvent("retry", level));
      if (auto* game = ArrowCore::ArrowGameManager::Instance()) game->RestartGame();
      if (PanelDefeat* still = self.Get()) still->CloseUI();
    });
  AdsMgr::Create()->DisplayBannerAd();
  AdsMgr::Create()->DisplayInterstitialAd({}, [] {});
}

void PanelDefeat::BeforeClose() {
  BaseUI::BeforeClose();
  // Pairs with the banner request at the end of Start.
  AdsMgr::Create()->ConcealBannerAd();
}

void PanelDefeat::Update() {
  // R or Enter: Retry, as its button does (the click sound, the same checks), while this screen
  // is the one on top and no text entry has the keys.
  const Engine::Input& input = runtime().input();
  if (!input.GetKeyDown(Engine::KeyCode::R) && !input.GetKeyDown(Engine::KeyCode::Return)) return;
  if (btnRetry && btnRetry->sceneObject()->activeInHierarchy() && UiCommon::TakesKeys(*this, input)) btnRetry->Click();
}

void PanelDefeat::OnEscape() {
  // With the button missing or hidden, Esc does nothing.
  if (!isClose && btnClose && btnClose->sceneObject()->activeInHierarchy()) btnClose->Click();
}
