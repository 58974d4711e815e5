/*
 * Marks the theme in use and applies a new choice at once, without reopening any screen. Start
 * shows the saved theme, and the two theme buttons lead to Choose, which moves the mark, saves the
 * theme and repaints the board and the interface.
 */
#include "Game/ui/PanelTheme.h"

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/LineController.h"
#include "Core/Datas/UserData.h"
#include "Game/ui/UiCommon.h"
#include "Game/ui/UiTheme.h"

void PanelTheme::Start() {
  btnClose = Link<Core::Base::IButton>("btnClose");
  btnDefault = Link<Core::Base::IButton>("btnDefault");
  btnDark = Link<Core::Base::IButton>("btnDark");
  using1 = LinkedObject("using1");
  using2 = LinkedObject("using2");
  // Only 1 counts as light; any other stored value marks the second choice, as in Choose.
  bool light = UiCommon::User()->GetTheme() == 1;
  if (using1) using1->SetActive(light);
  if (using2) using2->SetActive(!light);
  Engine::Ref<PanelTheme> self = RefAs<PanelTheme>();
  if (btnClose)
    btnClose->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelTheme* v = self.Get()) v->CloseUI();
    });
  if (btnDefault)
    btnDefault->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelTheme* v = self.Get()) v->Choose(1);
    });
  if (btnDark)
    btnDark->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelTheme* v = self.Get()) v->Choose(2);
    });
}

void PanelTheme::Choose(int theme) {
  if (using1) using1->SetActive(theme == 1);
  if (using2) using2->SetActive(theme != 1);
  // Saved before the repainting below, so code that reads the saved theme while it repaints finds
  // the new one.
  UiCommon::User()->SetTheme(theme);
  if (auto* game = ArrowCore::ArrowGameManager::Instance()) {
    game->SetBgColor();
    // Lines on the board take the theme's colour too.
    for (ArrowCore::LineController* line : game->GetAllLines())
      if (line && !line->IsDestroyed() && !line->HasCollided()) line->ResumeColor();
  }
  UiTheme::Apply(runtime());
}
