#pragma once
// The home screen: the level caption, the stamina count with its countdown, and the start,
// level map, settings and theme buttons. Start opens the game screen, which closes this screen
// once the level is set up. The M key opens the level map as its button does. The daily chip (top
// left, with the daily streak; key D) opens the daily-board screen over it.
#include <optional>

#include "Core/Base/BaseUI.h"
#include "Core/Base/IButton.h"
#include "Engine/ui/TextLabel.h"

class PanelHome : public Core::Base::BaseUI {
public:
  Core::Base::IButton* btnStart = nullptr;
  Core::Base::IButton* btnSettings = nullptr;
  Engine::TextLabel* energyText = nullptr;
  Engine::TextLabel* timeRemainText = nullptr;
  Engine::TextLabel* levelText = nullptr;
  Core::Base::IButton* btnTheme = nullptr;
  Core::Base::IButton* btnDaily = nullptr;
  Engine::TextLabel* dailyStreak = nullptr;
  Core::Base::IButton* btnMap = nullptr;
  Core::Base::UIAction _callback;

  void Init(const Core::Base::UIParams& list) override;
  void Start() override;
  void Update() override;
  void RefreshEnergy(const Core::Mgr::UEvent& event);
  void RefreshTranslate(const Core::Mgr::UEvent& event);
  void RefreshEnergyTime(const Core::Mgr::UEvent& event);
  // Opens the game screen on `level` (the saved level when none); this screen closes once the
  // level is set up. The start button and the settings screen's level skip come here.
  void Play(std::optional<int> level = std::nullopt);
  // Opens the daily-board screen over this one.
  void OpenDaily();
  std::string TypeName() const override { return "PanelHome"; }

private:
  void ShowLevel();
  bool _starting = false;
};
