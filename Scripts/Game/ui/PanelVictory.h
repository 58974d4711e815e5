#pragma once
// The victory screen over the board: the banner while it is open, the victory sound, the continue
// button (runs the open call's action, the next level, then closes), the rating prompt once after
// level 2 and an interstitial after every later level.
#include "Core/Base/BaseUI.h"
#include "Core/Base/IButton.h"

class PanelVictory : public Core::Base::BaseUI {
public:
  Core::Base::IButton* btnNext = nullptr;
  Core::Base::UIAction _callback;

  void Init(const Core::Base::UIParams& list) override;
  void Start() override;
  void BeforeClose() override;
  // Esc goes on to the next level, as Next does: closing alone would leave a cleared board
  // with nothing to tap.
  void OnEscape() override;
  std::string TypeName() const override { return "PanelVictory"; }
};
