#pragma once
// The theme screen: the light (1) and the dark (2) colour theme, the one in use marked. A choice
// is saved at once and repaints the board and every screen; it does not close the screen.
#include "Core/Base/BaseUI.h"
#include "Core/Base/IButton.h"

class PanelTheme : public Core::Base::BaseUI {
public:
  Core::Base::IButton* btnClose = nullptr;
  Core::Base::IButton* btnDefault = nullptr;
  Core::Base::IButton* btnDark = nullptr;
  Engine::SceneObject* using1 = nullptr;
  Engine::SceneObject* using2 = nullptr;

  void Start() override;
  void Choose(int theme);
  std::string TypeName() const override { return "PanelTheme"; }
};
