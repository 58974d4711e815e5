#pragma once
// One row of the view table: which layer a screen sorts on, whether opening it again while it is
// open makes a further copy, and the asset group its template is in.
#include <string>

#include "Core/Configs/IGameBundle.h"
#include "Core/Mgr/OrderLayer.h"
#include "Core/Mgr/UIID.h"

struct UIConf {
  UIID uiid = UIID::UINone;
  OrderLayer zIndex = OrderLayer::Main;
  bool showMult = false;
  Core::Configs::IGameBundle bundleName = Core::Configs::IGameBundle::Interface;

  std::string GetName() const { return UIIDName(uiid); }
  std::string GetBundleName() const { return Core::Configs::IGameBundleName(bundleName); }
};
