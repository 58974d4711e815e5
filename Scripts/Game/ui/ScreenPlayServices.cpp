#include "Game/ui/ScreenPlayServices.h"

#include "Core/Mgr/AdsMgr.h"
#include "Core/Mgr/AudioMgr.h"
#include "ArrowCore/ArrowGameManager.h"
#include "Core/Mgr/UIMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "ArrowCore/DailyBoard.h"
#include "Engine/core/Log.h"
#include "Game/ui/PanelNotice.h"
#include "Game/ui/UiCommon.h"

using Core::Mgr::UIMgr;

void ScreenPlayServices::Awake() { ArrowCore::SetPlayServices(this); }

void ScreenPlayServices::OnDestroy() {
  if (&ArrowCore::PlayServices() == this) ArrowCore::SetPlayServices(nullptr);
}

void ScreenPlayServices::OpenDefeat(std::function<void()> revive) {
  if (auto* mgr = UIMgr::Instance())
    mgr->OpenView(UIID::PanelDefeat, UIID::PanelGame, Core::Base::UIParams{Core::Base::UIAction(std::move(revive))});
}

namespace {

constexpr int DailyWinTitleId = 127;
constexpr int DailyContinueId = 128;

// The day of the daily board on the board now; none for one of the player's levels.
std::optional<Game::Mgr::DailyBoard::Day> DailyBoardInPlay() {
  auto* game = ArrowCore::ArrowGameManager::Instance();
  return game ? Game::Mgr::DailyBoard::DayOfStoreKey(game->CurrentLevel()) : std::nullopt;
}

// The daily board of `day` is cleared: the win is kept for that day (the day the board is of,
// whatever the clock says now), reported, and the victory screen leads back to the daily screen.
void DailyWon(const Game::Mgr::DailyBoard::Day& day) {
  Core::Utils::UserCacheMgr::Create()->GetDailyData()->RecordWin(day);
  Core::Mgr::AdsMgr::Create()->TrackEvent("daily_win");
  Core::Base::UIAction backToDaily = [] {
    if (auto* game = ArrowCore::ArrowGameManager::Instance()) game->ClearGame();
    auto* mgr = UIMgr::Instance();
    if (!mgr) return;
    mgr->CloseViewById(UIID::PanelGame);
    Core::Base::UIAction openDaily = [] {
      if (auto* views = UIMgr::Instance()) views->OpenView(UIID::PanelDaily, UIID::PanelHome);
    };
    mgr->OpenView(UIID::PanelHome, UIID::UINone, Core::Base::UIParams{openDaily});
  };
  if (auto* mgr = UIMgr::Instance())
    mgr->OpenView(UIID::PanelVictory, UIID::PanelGame, Core::Base::UIParams{backToDaily, DailyWinTitleId, DailyContinueId});
}

}  // namespace

void ScreenPlayServices::OpenVictory(std::function<void()> next) {
  // Level play keeps no progress for a daily board and so brings no next level.
  if (!next)
    if (auto day = DailyBoardInPlay()) return DailyWon(*day);
  if (auto* mgr = UIMgr::Instance())
    mgr->OpenView(UIID::PanelVictory, UIID::PanelGame, Core::Base::UIParams{Core::Base::UIAction(std::move(next))});
}

void ScreenPlayServices::PlayEffect(const std::string& name) {
  if (auto* audio = Core::Mgr::AudioMgr::Instance()) audio->PlayEffect(name, false);
}

void ScreenPlayServices::Vibrate() { Core::Mgr::AdsMgr::Create()->Shake(); }

void ScreenPlayServices::TrackEvent(const std::string& name) {
  // Level play names a win by the level's number; a daily board's win is reported as
  // "daily_win" when it is kept (its number in the level store means nothing to anyone).
  if (name.starts_with("win_") && DailyBoardInPlay()) return;
  Core::Mgr::AdsMgr::Create()->TrackEvent(name);
}

std::string ScreenPlayServices::CaptionText(int level) { return UiCommon::LevelCaption(level); }

void ScreenPlayServices::LevelUnavailable(int level, const std::string& message, std::function<void()> retry) {
  Engine::Log::Warning("Level " + std::to_string(level) + " cannot be played: " + message);
  if (auto* mgr = UIMgr::Instance())
    mgr->OpenView(UIID::PanelNotice, UIID::PanelGame,
                  PanelNotice::Params(PanelNotice::CannotLoadTitleId, PanelNotice::CannotLoadMessageId, level,
                                      Core::Base::UIAction(std::move(retry))));
}

void ScreenPlayServices::AllLevelsCleared(int level) {
  Engine::Log::Info("Level " + std::to_string(level) + " is past the last level: every level is cleared");
  if (auto* mgr = UIMgr::Instance())
    mgr->OpenView(UIID::PanelNotice, UIID::PanelGame,
                  PanelNotice::Params(PanelNotice::AllClearedTitleId, PanelNotice::AllClearedMessageId, level));
}
