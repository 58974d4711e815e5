#include "Game/ui/PanelVictory.h"

#include "Core/Mgr/AdsMgr.h"
#include "Core/Mgr/AudioMgr.h"
#include "Engine/core/Log.h"
#include "Game/Datas/UserData.h"
#include "Game/ui/UiCommon.h"

void PanelVictory::Init(const Core::Base::UIParams& list) {
  if (list.empty()) Engine::Log::Warning("PanelVictory: opened without the next-level action");
  _callback = Core::Base::ActionParam(list, 0);
}

void PanelVictory::Start() {
  btnNext = Link<Core::Base::IButton>("btnNext");
  Core::Mgr::AdsMgr::Create()->DisplayBannerAd();
  // The win has raised the saved level already: this is the level about to be played.
  int level = UiCommon::User()->GetLevel();
  if (auto* audio = Core::Mgr::AudioMgr::Instance()) audio->PlayEffect(Core::Mgr::AudioId::Victory, false);
  Engine::Ref<PanelVictory> self = RefAs<PanelVictory>();
  if (btnNext)
    btnNext->OnClick.Add([self](Engine::SceneObject*) {
      PanelVictory* view = self.Get();
      if (!view || view->isClose) return;  // one next level per win
      if (view->_callback) view->_callback();
      if (PanelVictory* still = self.Get()) still->CloseUI();
    });
  if (level == 3)
    Core::Mgr::AdsMgr::Create()->ShowRateBox(5);
  else if (level >= 4)
    Core::Mgr::AdsMgr::Create()->DisplayInterstitialAd({}, [] {});
}

void PanelVictory::BeforeClose() {
  BaseUI::BeforeClose();
  Core::Mgr::AdsMgr::Create()->ConcealBannerAd();
}

void PanelVictory::OnEscape() {
  if (!isClose && btnNext && btnNext->sceneObject()->activeInHierarchy()) btnNext->Click();
}
