/*
 * Keeps the chosen star count in starNum, shows it on the star row and passes it on when the
 * player submits. The star buttons only change the choice, and submit sends it and closes the
 * panel.
 */
#include "Game/ui/PanelRateBox.h"

#include "Core/Mgr/AdsMgr.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Engine/core/Log.h"

void PanelRateBox::Start() {
  btnSubmit = Link<Core::Base::IButton>("btnSubmit");
  btnClose = Link<Core::Base::IButton>("btnClose");
  btnStars.clear();
  for (int i = 0; i < 5; ++i) btnStars.push_back(Link<Core::Base::IButton>("star" + std::to_string(i)));

  Engine::Ref<PanelRateBox> self = RefAs<PanelRateBox>();
  if (btnSubmit)
    btnSubmit->OnClick.Add([self](Engine::SceneObject*) {
      PanelRateBox* v = self.Get();
      // Once the panel is closing, another tap on submit must not send the rating twice.
      if (!v || v->isClose) return;
      Engine::Log::Info(Core::Utils::LocalizationUtils::FillPlaceholders("用户评分: {0} 星", {std::to_string(v->starNum)}));
      v->OpenAppStoreRating();
      v->CloseUI();
    });
  if (btnClose)
    btnClose->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelRateBox* v = self.Get()) v->CloseUI();
    });
  for (size_t i = 0; i < btnStars.size(); ++i) {
    // A missing star keeps its null slot, so the others keep their index and their count.
    if (!btnStars[i]) continue;
    // Copied into the handler for each button: the star at index 2 sets starNum to 3, which marks
    // indices 0, 1 and 2.
    int stars = static_cast<int>(i) + 1;
    btnStars[i]->OnClick.Add([self, stars](Engine::SceneObject*) {
      PanelRateBox* v = self.Get();
      if (!v) return;
      v->starNum = stars;
      v->UpdateStarsDisplay(stars);
      Engine::Log::Info(Core::Utils::LocalizationUtils::FillPlaceholders("选中 {0} 星", {std::to_string(v->starNum)}));
    });
  }
  // Shows the preset choice before the first tap.
  UpdateStarsDisplay(starNum);
}

void PanelRateBox::UpdateStarsDisplay(int selectedStars) {
  for (size_t i = 0; i < btnStars.size(); ++i) {
    if (!btnStars[i]) continue;
    if (Engine::SceneObject* mark = btnStars[i]->sceneObject()->GetChild(0))
      mark->SetActive(static_cast<int>(i) < selectedStars);
  }
}

void PanelRateBox::OpenAppStoreRating() { Core::Mgr::AdsMgr::Create()->ShowRateBox(starNum); }
