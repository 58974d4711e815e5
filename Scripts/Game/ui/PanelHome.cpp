/*
 * Shows the player's level, daily streak and stamina, and leads on to the other screens. Start
 * links the controls, fills the captions and registers observers; from then on the stamina labels
 * change only when their events arrive. The start button ends in Play, which hands the game screen
 * an action that closes this one, so home stays up until the game screen runs it. The _starting
 * flag set there also holds back the daily screen and the M key.
 */
#include "Game/ui/PanelHome.h"

#include "ArrowCore/BoardFocus.h"
#include "Core/Mgr/UIMgr.h"
#include "Core/Datas/EnergyData.h"
#include "Core/Datas/UserData.h"
#include "ArrowCore/LevelMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/core/Runtime.h"
#include "ArrowCore/DailyBoard.h"
#include "Engine/input/Input.h"
#include "Game/ui/UiCommon.h"

using Core::Mgr::EventName;
using Core::Mgr::UIMgr;

void PanelHome::Init(const Core::Base::UIParams& list) {
  // An empty list keeps the action from an earlier call instead of clearing it.
  if (!list.empty()) _callback = Core::Base::ActionParam(list, 0);
}

void PanelHome::Start() {
  btnStart = Link<Core::Base::IButton>("btnStart");
  btnSettings = Link<Core::Base::IButton>("btnSettings");
  energyText = Link<Engine::TextLabel>("energyText");
  timeRemainText = Link<Engine::TextLabel>("timeRemainText");
  levelText = Link<Engine::TextLabel>("levelText");
  btnTheme = Link<Core::Base::IButton>("btnTheme");
  btnDaily = Link<Core::Base::IButton>("btnDaily");
  dailyStreak = Link<Engine::TextLabel>("dailyStreak");
  btnMap = Link<Core::Base::IButton>("btnMap");

  RegisterObserver(EventName::REFRESHLANGUAGE, [this](const auto& e) { RefreshTranslate(e); });
  UiCommon::HideLoading();
  ShowLevel();

  Engine::Ref<PanelHome> self = RefAs<PanelHome>();
  if (btnStart)
    btnStart->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelHome* home = self.Get()) home->Play();
    });
  if (btnSettings)
    btnSettings->OnClick.Add([](Engine::SceneObject*) {
      if (auto* mgr = UIMgr::Instance()) mgr->OpenView(UIID::PanelSettings, UIID::PanelHome);
    });
  if (btnTheme)
    btnTheme->OnClick.Add([](Engine::SceneObject*) {
      if (auto* mgr = UIMgr::Instance()) mgr->OpenView(UIID::PanelTheme, UIID::PanelHome);
    });
  if (btnDaily)
    btnDaily->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelHome* home = self.Get()) home->OpenDaily();
    });

  if (btnMap)
    btnMap->OnClick.Add([](Engine::SceneObject*) {
      // While the map is still on its way, a further press is dropped instead of asking for it
      // twice.
      if (auto* mgr = UIMgr::Instance(); mgr && !mgr->IsOpening(UIID::PanelLevelMap))
        mgr->OpenView(UIID::PanelLevelMap, UIID::PanelHome);
    });

  RegisterObserver(EventName::RefreshEnergy, [this](const auto& e) { RefreshEnergy(e); });
  RegisterObserver(EventName::RefreshEnergyTime, [this](const auto& e) { RefreshEnergyTime(e); });
  // Runs last, when the buttons and observers are already in place.
  if (_callback) _callback();
}

void PanelHome::Play(std::optional<int> level) {
  auto* mgr = UIMgr::Instance();
  // A second press while the game screen is coming would only queue another open.
  if (!mgr || _starting || isClose) return;
  // Set before the open, so a press that comes before the game screen appears is turned away
  // above.
  _starting = true;
  Engine::Ref<PanelHome> self = RefAs<PanelHome>();
  Core::Base::UIAction closeHome = [self] {
    if (PanelHome* h = self.Get()) h->CloseUI();
  };
  Core::Base::UIParams params{closeHome};
  // The order is a contract with PanelGame::Init: the action at 0, the level at 1. Without a level
  // the list holds the action alone and the game screen falls back to the saved level.
  if (level) params.emplace_back(*level);
  mgr->OpenView(UIID::PanelGame, UIID::PanelHome, params);
}

void PanelHome::OpenDaily() {
  auto* mgr = UIMgr::Instance();
  if (!mgr || _starting || isClose || mgr->IsOpening(UIID::PanelDaily)) return;
  mgr->OpenView(UIID::PanelDaily, UIID::PanelHome);
}

void PanelHome::Update() {
  // D opens the daily board's screen when nothing is over the home screen.
  if (ArrowCore::BoardKeysFree(runtime().input()) && runtime().input().GetKeyDown(Engine::KeyCode::D)) OpenDaily();
  // M: the level map, while nothing is open over home and no text entry has the keys.
  const Engine::Input& input = runtime().input();
  if (input.GetKeyDown(Engine::KeyCode::M) && !_starting && !isClose && btnMap &&
      btnMap->sceneObject()->activeInHierarchy() && ArrowCore::BoardKeysFree(input))
    btnMap->Click();
}

void PanelHome::RefreshTranslate(const Core::Mgr::UEvent&) { ShowLevel(); }

void PanelHome::ShowLevel() {
  // A record below 1 (edited or damaged) plays level 1, and says so.
  int level = Game::Mgr::LevelMgr::NormalizeLevel(UiCommon::User()->GetLevel());
  if (levelText) levelText->SetText(UiCommon::LevelCaption(level));
  // The streak is counted as of today at the moment of this call, that is at Start and on a
  // language change.
  if (dailyStreak)
    dailyStreak->SetText(std::to_string(Core::Utils::UserCacheMgr::Create()->GetDailyData()->StreakOn(Game::Mgr::DailyBoard::Today())));
}

void PanelHome::RefreshEnergy(const Core::Mgr::UEvent&) {
  if (energyText) energyText->SetText(std::to_string(UiCommon::Energy()->GetEnergy()));
}

void PanelHome::RefreshEnergyTime(const Core::Mgr::UEvent& event) {
  if (!timeRemainText) return;
  const auto& p = event.eventParams;
  const bool* show = p.empty() ? nullptr : std::any_cast<bool>(&p[0]);
  // The event carries a flag and then the countdown text. {true, "04:59"} shows the label with
  // 04:59; false, no parameters, or true without a text hides it.
  if (show && *show && p.size() > 1) {
    // The text may come as a std::string or a C string; with another type it stays empty and the
    // label is shown blank.
    std::string text;
    if (const auto* s = std::any_cast<std::string>(&p[1]))
      text = *s;
    else if (const auto* c = std::any_cast<const char*>(&p[1]); c && *c)
      text = *c;
    if (!timeRemainText->sceneObject()->activeSelf()) timeRemainText->sceneObject()->SetActive(true);
    timeRemainText->SetText(text);
    return;
  }
  timeRemainText->sceneObject()->SetActive(false);
}
