#pragma once
// Level play's services on the real managers: the result screens through the view manager (opened
// from the game screen with the revive or next-level action as their one parameter), sounds
// through the audio manager, vibration and analytics through the platform facade, the caption in
// the current language, and a toast when a level cannot be played. It plugs itself into level
// play while it exists.
#include "ArrowCore/PlayServices.h"
#include "Engine/core/Component.h"

class ScreenPlayServices : public Engine::Component, public ArrowCore::IPlayServices {
public:
  void OpenDefeat(std::function<void()> revive) override;
  void OpenVictory(std::function<void()> next) override;
  void PlayEffect(const std::string& name) override;
  void Vibrate() override;
  void TrackEvent(const std::string& name) override;
  std::string CaptionText(int level) override;
  void AllLevelsCleared(int level) override;
  void LevelUnavailable(int level, const std::string& message, std::function<void()> retry) override;

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "ScreenPlayServices"; }
};
