#pragma once
// The energy screen: a claim of 2 stamina points (up to the cap) and a close button.
#include "Core/Base/BaseUI.h"
#include "Core/Base/IButton.h"

class PanelEnergy : public Core::Base::BaseUI {
public:
  Core::Base::IButton* btnClose = nullptr;
  Core::Base::IButton* btnClaim = nullptr;

  void Start() override;
  std::string TypeName() const override { return "PanelEnergy"; }
};
