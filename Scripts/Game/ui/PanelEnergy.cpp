/*
 * Adds two stamina points on a claim and then closes the screen; both handlers look the screen up
 * through a Ref at each press, so a press after it has gone does nothing.
 */
#include "Game/ui/PanelEnergy.h"

#include "Core/Datas/EnergyData.h"
#include "Game/ui/UiCommon.h"

void PanelEnergy::Start() {
  btnClose = Link<Core::Base::IButton>("btnClose");
  btnClaim = Link<Core::Base::IButton>("btnClaim");
  Engine::Ref<PanelEnergy> self = RefAs<PanelEnergy>();
  if (btnClose)
    btnClose->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelEnergy* v = self.Get()) v->CloseUI();
    });
  if (btnClaim)
    btnClaim->OnClick.Add([self](Engine::SceneObject*) {
      PanelEnergy* v = self.Get();
      if (!v || v->isClose) return;  // one claim per opening
      UiCommon::Energy()->AddEnergy(2);
      v->CloseUI();
    });
}
