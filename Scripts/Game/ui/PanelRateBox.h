#pragma once
// The rating screen: five stars (5 chosen at first), submit hands the choice to the host's
// rating prompt, close leaves without rating.
#include <vector>

#include "Core/Base/BaseUI.h"
#include "Core/Base/IButton.h"

class PanelRateBox : public Core::Base::BaseUI {
public:
  Core::Base::IButton* btnSubmit = nullptr;
  Core::Base::IButton* btnClose = nullptr;
  std::vector<Core::Base::IButton*> btnStars;
  int starNum = 5;

  void Start() override;
  // Star i (from 0) shows its filled mark exactly when i < selectedStars.
  void UpdateStarsDisplay(int selectedStars);
  void OpenAppStoreRating();
  std::string TypeName() const override { return "PanelRateBox"; }
};
