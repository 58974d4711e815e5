#include "Game/ui/PanelVictory.h"

#include "Core/Mgr/AdsMgr.h"
#include "Core/Mgr/AudioMgr.h"
#include "Core/Utils/TranslateText.h"
#include "Engine/anim/TweenManager.h"
#include "Engine/anim/TweenShortcuts.h"
#include "Engine/core/Log.h"
#include "Core/Datas/UserData.h"
#include "Game/ui/UiCommon.h"

void PanelVictory::Init(const Core::Base::UIParams& list) {
  if (list.empty()) Engine::Log::Warning("PanelVictory: opened without the next-level action");
  _callback = Core::Base::ActionParam(list, 0);
  titleId = Core::Base::IntParam(list, 1).value_or(0);
  buttonId = Core::Base::IntParam(list, 2).value_or(0);
}

void PanelVictory::UseText(const char* field, int id) {
  Engine::SceneObject* label = id > 0 ? LinkedObject(field) : nullptr;
  auto* translate = label ? label->GetComponent<Core::Utils::TranslateText>() : nullptr;
  if (!translate) return;
  // The label's own translation follows language changes with the new id.
  translate->stringID = id;
  translate->Refresh();
}

void PanelVictory::Start() {
  btnNext = Link<Core::Base::IButton>("btnNext");
  btnPicture = Link<Core::Base::IButton>("btnPicture");
  viewer = Link<Core::Base::IButton>("viewer");
  UseText("title", titleId);
  UseText("nextLabel", buttonId);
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
  if (btnPicture && !viewer) btnPicture->sceneObject()->SetActive(false);
  if (btnPicture)
    btnPicture->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelVictory* view = self.Get(); view && !view->isClose) view->ShowPicture();
    });
  if (viewer)
    viewer->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelVictory* view = self.Get(); view && !view->isClose) view->ShowPanel();
    });
  // The finished picture first (without a viewer nothing could bring the panel early, so it
  // then shows at once).
  if (viewer) {
    ShowPicture();
    _panelDue = true;
    ScheduleOnce(
        [self] {
          PanelVictory* view = self.Get();
          if (view && view->_panelDue && !view->isClose) view->ShowPanel();
        },
        PictureSeconds);
  }
  if (level == 3)
    Core::Mgr::AdsMgr::Create()->ShowRateBox(5);
  else if (level >= 4)
    Core::Mgr::AdsMgr::Create()->DisplayInterstitialAd({}, [] {});
}

void PanelVictory::ShowPicture() {
  if (!viewer) return;  // nothing would bring the panel back
  _showingPicture = true;
  SetPanelShown(false);
  viewer->sceneObject()->SetActive(true);
}

void PanelVictory::ShowPanel() {
  _panelDue = false;
  if (!_showingPicture) return;
  _showingPicture = false;
  if (viewer) viewer->sceneObject()->SetActive(false);
  SetPanelShown(true);
  if (Engine::SceneObject* panel = LinkedObject("panel")) {
    auto& tweens = Engine::TweenManager::Of(runtime());
    tweens.KillTarget(panel);
    panel->localScale = {0, 0, 0};
    auto pop = tweens.CreateSequence();
    pop.Append(Engine::ScaleTo(panel, 1.1f, 0.2)).Append(Engine::ScaleTo(panel, 1.0f, 0.1));
    pop.SetTarget(panel);
  }
}

void PanelVictory::SetPanelShown(bool shown) {
  for (const char* field : {"panel", "mask"})
    if (Engine::SceneObject* object = LinkedObject(field)) object->SetActive(shown);
}

void PanelVictory::BeforeClose() {
  BaseUI::BeforeClose();
  Core::Mgr::AdsMgr::Create()->ConcealBannerAd();
}

void PanelVictory::OnEscape() {
  if (isClose || !btnNext) return;
  // While only the finished picture shows, Esc goes on all the same: the panel comes back and
  // its Next is pressed.
  if (_showingPicture) ShowPanel();
  if (btnNext->sceneObject()->activeInHierarchy()) btnNext->Click();
}
