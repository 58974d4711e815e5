#pragma once
// The defeat screen over the board: "lose_" + level to analytics, the failure sound, a revive for
// a rewarded video (the open call's action, then "ad_revive_" + level, then close), a retry that
// starts the same level again at once with full hearts ("retry_" + level; no video, no stamina,
// the saved level untouched) and a way back to the home screen; the banner while open and an
// interstitial at once. On the keyboard R or Enter is Retry, and Esc goes home.
#include "Core/Base/BaseUI.h"
#include "Core/Base/IButton.h"

class PanelDefeat : public Core::Base::BaseUI {
public:
  Core::Base::IButton* btnRestart = nullptr;
  Core::Base::IButton* btnClose = nullptr;
  Core::Base::IButton* btnRetry = nullptr;
  Core::Base::UIAction _callback;

  void Init(const Core::Base::UIParams& list) override;
  void Start() override;
  void BeforeClose() override;
  void Update() override;
  // Esc goes back home, as the close button does: closing alone would leave a board with no
  // hearts.
  void OnEscape() override;
  std::string TypeName() const override { return "PanelDefeat"; }

private:
  bool _waitingForVideo = false;
};
