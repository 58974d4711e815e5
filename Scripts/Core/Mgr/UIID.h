#pragma once
// Screen identifiers. The enumerator's name is also the name of the screen's template
// (assets/Interface/<name>.json) and of the object made from it.
#include <optional>
#include <string>
#include <string_view>

enum class UIID {
  UINone = -1,
  PanelHome = 0,
  UITips = 1,
  PanelGame = 2,
  PanelSettings = 3,
  PanelVictory = 4,
  PanelDefeat = 5,
  PanelEnergy = 6,
  PanelTheme = 7,
  PanelToast = 8,
  PanelRateBox = 9,
  PanelNotice = 10,
  PanelDaily = 11,
  PanelLevelMap = 12,
};

// "PanelHome", ...; "" for a value outside the enumeration.
std::string UIIDName(UIID id);
// The screen called `name` exactly ("PanelSettings"); none for any other text, "UINone" included.
std::optional<UIID> UIIDFromName(std::string_view name);
// Every screen, in value order (UINone left out).
inline constexpr UIID kAllScreens[] = {UIID::PanelHome,    UIID::UITips,      UIID::PanelGame,  UIID::PanelSettings,
                                       UIID::PanelVictory, UIID::PanelDefeat, UIID::PanelEnergy, UIID::PanelTheme,
                                       UIID::PanelToast,   UIID::PanelRateBox, UIID::PanelNotice,
                                       UIID::PanelDaily, UIID::PanelLevelMap};
