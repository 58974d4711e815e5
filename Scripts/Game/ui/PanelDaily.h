#pragma once
// The daily-board screen, over the home screen: today's date, the streak of consecutive days
// cleared, whether today's board is cleared, Play (Return or Space too) and Close (Esc too).
// Play opens the game screen on the board of the day shown; home and this screen close once it
// is set up. The day is read when the screen opens, so a clock set back or forward only changes
// which board is offered.
#include "Core/Base/BaseUI.h"
#include "Core/Base/IButton.h"
#include "Engine/ui/TextLabel.h"
#include "ArrowCore/DailyBoard.h"

class PanelDaily : public Core::Base::BaseUI {
public:
  // Text ids of the screen's changing texts.
  static constexpr int StreakId = 122;
  static constexpr int NotClearedId = 123;
  static constexpr int ClearedId = 124;
  static constexpr int PlayAgainId = 125;
  static constexpr int NoStreakId = 129;
  static constexpr int CannotMakeId = 130;
  static constexpr int PlayId = 1;

  Engine::TextLabel* dateText = nullptr;
  Engine::TextLabel* streakText = nullptr;
  Engine::TextLabel* statusText = nullptr;
  Engine::TextLabel* playLabel = nullptr;
  Core::Base::IButton* btnPlay = nullptr;
  Core::Base::IButton* btnClose = nullptr;

  void Start() override;
  void Update() override;
  // Opens the game screen on the daily board of the day shown.
  void Play();
  std::string TypeName() const override { return "PanelDaily"; }

  const Game::Mgr::DailyBoard::Day& ShownDay() const { return _day; }

private:
  void Fill();
  Game::Mgr::DailyBoard::Day _day;
  bool _starting = false;
};
