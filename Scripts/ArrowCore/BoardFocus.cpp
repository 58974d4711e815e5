/*
 * Decides whether the board may take keys: a text entry rules it out first, then the view
 * manager's screens are searched for a dialog that is showing.
 */
#include "ArrowCore/BoardFocus.h"

#include "Core/Base/BaseUI.h"
#include "Core/Mgr/UIMgr.h"
#include "Engine/core/SceneObject.h"
#include "Engine/input/Input.h"

namespace ArrowCore {

bool IsBaseScreen(UIID id) { return id == UIID::PanelHome || id == UIID::PanelGame || id == UIID::UITips || id == UIID::PanelToast; }

bool DialogOpen() {
  Core::Mgr::UIMgr* views = Core::Mgr::UIMgr::Instance();
  if (!views) return false;
  for (auto& [id, ref] : views->uistatck) {
    Core::Base::BaseUI* view = ref.Get();
    // Entries whose view or scene object is gone are passed over.
    if (IsBaseScreen(id) || !view || !view->sceneObject()) continue;
    if (view->sceneObject()->activeInHierarchy()) return true;
  }
  return false;
}

bool BoardKeysFree(const Engine::Input& input) { return !input.keysCaptured() && !DialogOpen(); }

}  // namespace ArrowCore
