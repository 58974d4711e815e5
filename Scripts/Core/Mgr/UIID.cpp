/*
 * Maps screen identifiers and animation kinds to the text used in templates and back. UIIDFromName
 * compares against UIIDName, so the switch is the one table of screen names for both directions.
 */
#include "Core/Mgr/UIID.h"

#include "Core/Mgr/PopAni.h"

std::string UIIDName(UIID id) {
  switch (id) {
    case UIID::UINone: return "UINone";
    case UIID::PanelHome: return "PanelHome";
    case UIID::UITips: return "UITips";
    case UIID::PanelGame: return "PanelGame";
    case UIID::PanelSettings: return "PanelSettings";
    case UIID::PanelVictory: return "PanelVictory";
    case UIID::PanelDefeat: return "PanelDefeat";
    case UIID::PanelEnergy: return "PanelEnergy";
    case UIID::PanelTheme: return "PanelTheme";
    case UIID::PanelToast: return "PanelToast";
    case UIID::PanelRateBox: return "PanelRateBox";
    case UIID::PanelNotice: return "PanelNotice";
    case UIID::PanelDaily: return "PanelDaily";
    case UIID::PanelLevelMap: return "PanelLevelMap";
  }
  return "";
}

std::optional<UIID> UIIDFromName(std::string_view name) {
  // Only kAllScreens is searched: a screen with a case above but no entry in that array is not
  // found by name.
  for (UIID id : kAllScreens)
    if (UIIDName(id) == name) return id;
  return std::nullopt;
}

std::optional<PopAni> PopAniFromName(std::string_view name) {
  if (name == "NONE") return PopAni::NONE;
  if (name == "POP_UP") return PopAni::POP_UP;
  if (name == "SLICE_UP") return PopAni::SLICE_UP;
  return std::nullopt;
}
