/*
 * Shows the daily board's state for one day and starts that board. Start links the widgets, fixes
 * the day and calls Fill, which runs again when the language changes. Play, reached from the
 * button or the keys, asks the level store to prepare the board and opens the game screen from the
 * success callback. _starting blocks further presses from that request on, and only the failure
 * callback clears it.
 */
#include "Game/ui/PanelDaily.h"

#include "Core/Mgr/UIMgr.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "ArrowCore/LevelMgr.h"
#include "Game/ui/UiCommon.h"

using Core::Mgr::EventName;
using Core::Mgr::UIMgr;
namespace DB = Game::Mgr::DailyBoard;

void PanelDaily::Start() {
  dateText = Link<Engine::TextLabel>("dateText");
  streakText = Link<Engine::TextLabel>("streakText");
  statusText = Link<Engine::TextLabel>("statusText");
  playLabel = Link<Engine::TextLabel>("playLabel");
  btnPlay = Link<Core::Base::IButton>("btnPlay");
  btnClose = Link<Core::Base::IButton>("btnClose");
  // Read once and kept: the texts, the preload and the store key all use this day, even if
  // midnight passes while the screen is open.
  _day = DB::Today();
  RegisterObserver(EventName::REFRESHLANGUAGE, [this](const auto&) { Fill(); });
  Engine::Ref<PanelDaily> self = RefAs<PanelDaily>();
  if (btnPlay)
    btnPlay->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelDaily* view = self.Get()) view->Play();
    });
  if (btnClose)
    btnClose->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelDaily* view = self.Get(); view && !view->isClose) view->CloseUI();
    });
  Fill();
}

void PanelDaily::Fill() {
  auto* record = Core::Utils::UserCacheMgr::Create()->GetDailyData();
  const bool won = record->HasWon(_day);
  const int streak = record->StreakOn(_day);
  if (dateText) dateText->SetText(DB::DayText(_day));
  // A streak of 3 fills {0} to read "3-day streak"; zero has its own text.
  if (streakText)
    streakText->SetText(streak > 0 ? Core::Utils::LocalizationUtils::FillPlaceholders(UiCommon::Text(StreakId, "{0}-day streak"),
                                                                                    {std::to_string(streak)})
                                   : UiCommon::Text(NoStreakId, "No streak yet"));
  if (statusText)
    statusText->SetText(won ? UiCommon::Text(ClearedId, "Cleared today! A new board comes tomorrow.")
                            : UiCommon::Text(NotClearedId, "Clear today's board to keep your streak going."));
  if (playLabel) playLabel->SetText(won ? UiCommon::Text(PlayAgainId, "Play again") : UiCommon::Text(PlayId, "Play"));
}

void PanelDaily::Update() {
  if (isClose || _starting) return;
  const Engine::Input& input = runtime().input();
  if (input.keysCaptured()) return;
  if (input.GetKeyDown(Engine::KeyCode::Return) || input.GetKeyDown(Engine::KeyCode::Space)) Play();
}

void PanelDaily::Play() {
  auto* mgr = UIMgr::Instance();
  // A second press while the game screen is coming would only queue another open.
  if (!mgr || _starting || isClose) return;
  auto* store = Game::Mgr::LevelMgr::Instance();
  if (!store) return;
  // Set before the request, so the failure callback can clear it whenever it runs.
  _starting = true;
  Engine::Ref<PanelDaily> self = RefAs<PanelDaily>();
  // The board is made on the maker thread first (a fraction of a second), so the game screen
  // opens on a board that is there.
  store->PreloadDaily(
      _day,
      [self] {
        PanelDaily* view = self.Get();
        auto* views = UIMgr::Instance();
        // The player may have closed this screen while the board was being made; the game screen
        // then stays shut.
        if (!view || view->isClose || !views) return;
        // Handed to the game screen rather than run here, so home and this screen stay up until it
        // is called. This view may be gone by then, so it is looked up again; home is closed
        // either way.
        Core::Base::UIAction closeBoth = [self] {
          if (PanelDaily* still = self.Get(); still && !still->isClose) still->CloseUI();
          if (auto* v = UIMgr::Instance()) v->CloseViewById(UIID::PanelHome);
        };
        // The store key tells the game screen which day's board to open.
        views->OpenView(UIID::PanelGame, UIID::PanelHome, Core::Base::UIParams{closeBoth, static_cast<int>(DB::StoreKey(view->_day))});
      },
      [self](int, const std::string& why) {
        Engine::Log::Warning("PanelDaily: the daily board cannot be played: " + why);
        PanelDaily* view = self.Get();
        if (!view) return;
        // Lets the player press Play again after a failure; the toast is shown only if this view
        // still exists.
        view->_starting = false;
        if (auto* views = UIMgr::Instance())
          views->OpenView(UIID::PanelToast, UIID::PanelDaily, Core::Base::UIParams{UiCommon::Text(CannotMakeId, "Today's board could not be made. Try again.")});
      });
}
