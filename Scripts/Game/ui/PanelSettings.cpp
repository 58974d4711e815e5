/*
 * Shows the player's saved settings in the controls, writes changes back through the user data,
 * and starts a level by number. Start links the widgets, fits the panel to its opener, fills the
 * controls and only then connects the handlers. The level skip runs in steps: parse the text,
 * check that the level exists, preload it, then hand it to StartSkippedLevel. Handlers and load
 * callbacks hold a Ref and look the panel up again, since it may be gone when they run.
 */
#include "Game/ui/PanelSettings.h"

#include <algorithm>

#include "ArrowCore/ArrowGameManager.h"
#include "Core/Mgr/AdsMgr.h"
#include "Core/Mgr/AudioMgr.h"
#include "Core/Mgr/UIMgr.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Engine/core/Log.h"
#include "Core/Datas/UserData.h"
#include "ArrowCore/LevelMgr.h"
#include "Engine/text/Languages.h"
#include "Game/ui/PanelHome.h"
#include "Game/ui/UiCommon.h"
#include "Game/ui/UiTheme.h"

using Core::Mgr::AdsMgr;
using Core::Mgr::EventName;
using Core::Mgr::UIMgr;
using Core::Utils::LocalizationUtils;

// Built once, on the first call, in the order of kLanguages. That order is the contract:
// GetLanguage and OnLanguageChange use the same index into the same table.
const std::vector<std::string>& PanelSettings::LanguageNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Engine::Language& language : Engine::kLanguages) out.emplace_back(language.menuName);
    return out;
  }();
  return names;
}

void PanelSettings::Start() {
  btnClose = Link<Core::Base::IButton>("btnClose");
  btnSFX = Link<Core::Base::IButton>("btnSFX");
  btnMusic = Link<Core::Base::IButton>("btnMusic");
  btnShake = Link<Core::Base::IButton>("btnShake");
  _Slider = Link<Engine::Slider>("_Slider");
  _Dropdown = Link<Engine::Dropdown>("_Dropdown");
  btnBack = Link<Core::Base::IButton>("btnBack");
  btnRestart = Link<Core::Base::IButton>("btnRestart");
  panelRtf = Link<Engine::RectTransform>("panelRtf");
  _InputField = Link<Engine::InputField>("_InputField");
  _Text = Link<Engine::TextLabel>("_Text");
  btnSkip = Link<Core::Base::IButton>("btnSkip");

  // Paired with ConcealBannerAd in BeforeClose.
  AdsMgr::Create()->DisplayBannerAd();

  Engine::SceneObject* backContainer = btnBack ? btnBack->sceneObject()->Parent() : nullptr;
  // The container is switched before the fit, because FitPanelToRows skips inactive rows. With any
  // other opener both the rows and the height stay as they were built.
  if (fromId == UIID::PanelGame) {
    if (backContainer) backContainer->SetActive(true);
    FitPanelToRows();
  } else if (fromId == UIID::PanelHome) {
    if (backContainer) backContainer->SetActive(false);
    FitPanelToRows();
  }

  if (_Dropdown) _Dropdown->SetOptions(LanguageNames());
  RefreshbtnState();

  Engine::Ref<PanelSettings> self = RefAs<PanelSettings>();
  // Wraps a handler so that it runs only while the panel still exists, and hands it the live panel
  // in place of a captured this.
  auto on = [self](auto fn) {
    return [self, fn](Engine::SceneObject* object) {
      if (PanelSettings* view = self.Get()) fn(*view, object);
    };
  };
  if (btnClose) btnClose->OnClick.Add(on([](PanelSettings& v, Engine::SceneObject*) { v.CloseUI(); }));
  if (btnSFX) btnSFX->OnClick.Add(on([](PanelSettings& v, Engine::SceneObject* o) { v.OnClickItem(BtnType::SFX, o); }));
  if (btnMusic) btnMusic->OnClick.Add(on([](PanelSettings& v, Engine::SceneObject* o) { v.OnClickItem(BtnType::MUSIC, o); }));
  if (btnShake) btnShake->OnClick.Add(on([](PanelSettings& v, Engine::SceneObject* o) { v.OnClickItem(BtnType::SHAKE, o); }));
  if (btnBack)
    btnBack->OnClick.Add(on([](PanelSettings& v, Engine::SceneObject*) {
      if (v.isClose) return;
      // The board is cleared while the game screen is still open; then that screen closes, home
      // opens and this panel goes last.
      if (auto* game = ArrowCore::ArrowGameManager::Instance()) game->ClearGame();
      if (auto* mgr = UIMgr::Instance()) {
        mgr->CloseViewById(UIID::PanelGame);
        mgr->OpenView(UIID::PanelHome, UIID::UINone);
      }
      v.CloseUI();
    }));
  if (btnRestart)
    btnRestart->OnClick.Add(on([](PanelSettings& v, Engine::SceneObject*) {
      if (v.isClose) return;
      if (auto* game = ArrowCore::ArrowGameManager::Instance()) game->RestartGame();
      v.CloseUI();
    }));
  if (btnSkip) btnSkip->OnClick.Add(on([](PanelSettings& v, Engine::SceneObject*) { v.OnClickSkip(); }));
  if (_Slider)
    _Slider->model().AddListener([self](float value) {
      if (PanelSettings* view = self.Get()) view->OnSlideChange(value);
    });
  if (_Dropdown)
    _Dropdown->onValueChanged.AddListener([self](int value) {
      if (PanelSettings* view = self.Get()) view->OnLanguageChange(value);
    });
  if (_Text) _Text->SetText(UiCommon::IsGroupB() ? "1.0.1_b" : "1.0.1_a");
}

void PanelSettings::FitPanelToRows() {
  if (!panelRtf) return;
  // The panel ends a footer (the version label, pinned to the bottom corner) below its lowest
  // shown row: the way home and the restart from the game, the level skip from home.
  Engine::SceneObject* version = _Text ? _Text->sceneObject() : nullptr;
  float lowest = 0;  // the lowest row's bottom edge, down from the panel's top
  // Only active rows anchored to the panel's top count, since their position does not depend on
  // the height being worked out here. The version label is left out because the footer already
  // makes room for it.
  for (Engine::SceneObject* row : panelRtf->sceneObject()->Children()) {
    auto* rt = row->GetComponent<Engine::RectTransform>();
    if (row == version || !row->activeSelf() || !rt || rt->anchorMin.y != 1 || rt->anchorMax.y != 1) continue;
    // y grows upwards, so the bottom edge is negated to give a depth. A row at y -300 with pivot
    // 0.5 and height 80 ends at -(-300 - 40) = 340, which makes the panel 340 + 73.983 = 413.983
    // high.
    lowest = std::max(lowest, -(rt->anchoredPosition.y - rt->pivot.y * rt->sizeDelta.y));
  }
  // With no row measured the height is left alone.
  if (lowest > 0) panelRtf->sizeDelta = {panelRtf->sizeDelta.x, lowest + kFooterHeight};
}

void PanelSettings::BeforeClose() {
  BaseUI::BeforeClose();
  AdsMgr::Create()->ConcealBannerAd();
}

void PanelSettings::ShowSwitch(Engine::SceneObject* tf, bool on) {
  if (!tf) return;
  if (auto* o = tf->Find("on")) o->SetActive(on);
  if (auto* o = tf->Find("off")) o->SetActive(!on);
}

void PanelSettings::RefreshbtnState() {
  auto* user = UiCommon::User();
  if (btnSFX) ShowSwitch(btnSFX->sceneObject(), user->GetSfx());
  if (btnMusic) ShowSwitch(btnMusic->sceneObject(), user->GetMusic());
  if (btnShake) ShowSwitch(btnShake->sceneObject(), user->GetShake());
  // Set without notifying, here and for the drop-down, so that showing the stored values does not
  // save the speed again or count as a language choice.
  if (_Slider) _Slider->SetValueWithoutNotify(user->GetSlide());
  if (_Dropdown) _Dropdown->SetValueWithoutNotify(GetLanguage());
}

// Flips the stored setting and shows the result on the tapped row's own on and off marks. Music
// also starts or stops the background track at once.
void PanelSettings::OnClickItem(BtnType type, Engine::SceneObject* tf) {
  auto* user = UiCommon::User();
  bool now = false;
  switch (type) {
    case BtnType::SHAKE:
      user->SetShake(!user->GetShake());
      now = user->GetShake();
      break;
    case BtnType::MUSIC: {
      bool wasOn = user->GetMusic();
      user->SetMusic(!wasOn);
      if (auto* audio = Core::Mgr::AudioMgr::Instance()) {
        if (wasOn)
          audio->stopMusic(Core::Mgr::AudioId::Bgm);
        else
          audio->playMusic(Core::Mgr::AudioId::Bgm, true, 0.1f);
      }
      now = !wasOn;
      break;
    }
    case BtnType::SFX:
      user->SetSfx(!user->GetSfx());
      now = user->GetSfx();
      break;
  }
  ShowSwitch(tf, now);
}

void PanelSettings::OnSlideChange(float value) {
  // Stored before observers are told, so one that reads the saved speed gets the new value.
  UiCommon::User()->SetSlide(value);
  NotifyObserver(EventName::RefreshDragSpeed);
}

void PanelSettings::OnLanguageChange(int value) {
  // The menu's rows are the language table's; any other index stands for its first row.
  const Engine::Language& row =
      value >= 0 && static_cast<size_t>(value) < Engine::kLanguages.size() ? Engine::kLanguages[value] : Engine::kLanguages[0];
  // Sent for the choice itself, before it is known whether the language loads.
  AdsMgr::Create()->TrackEvent(row.analyticsEvent);
  Engine::Ref<PanelSettings> self = RefAs<PanelSettings>();
  LocalizationUtils::SetDeviceLanguage(row.code, true, [self] {
    // The file of that language could not be loaded: show the language still in use.
    if (PanelSettings* view = self.Get(); view && view->_Dropdown) view->_Dropdown->SetValueWithoutNotify(GetLanguage());
  });
}

// A current language that is not in the table gives 0, the same first row that OnLanguageChange
// falls back to.
int PanelSettings::GetLanguage() {
  for (size_t i = 0; i < Engine::kLanguages.size(); ++i)
    if (LocalizationUtils::currentLan == Engine::kLanguages[i].code) return static_cast<int>(i);
  return 0;
}

std::optional<int> PanelSettings::ParseLevelNumber(std::string_view text) {
  // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
  // overflow.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // "42" goes 0, 4, 42. Leading zeros are harmless: "007" gives 7.
    value = value * 10 + (c - '0');
  }
  // This leaves out "0" and its longer forms such as "000".
  if (value < 1) return std::nullopt;
  return value;
}

bool PanelSettings::LevelExists(int level) { return Game::Mgr::LevelMgr::HasLevel(level); }

void PanelSettings::OnClickSkip() {
  if (_skipping || isClose) return;
  std::string text = _InputField ? _InputField->text() : std::string();
  std::optional<int> level = ParseLevelNumber(text);
  if (!level) {
    // Nothing that is not a plain number from 1 up gets to the level store.
    bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    // Digits that still failed to parse, such as "0" or a ten-digit number, name a level that does
    // not exist. Empty text or "12a" gets the digits-only message.
    ShowSkipMessage(digits ? UiCommon::MessageText(UiCommon::Message::SkipNoSuchLevel, text)
                           : UiCommon::MessageText(UiCommon::Message::SkipDigitsOnly));
    return;
  }
  int n = *level;
  if (!LevelExists(n)) {
    Engine::Log::Info("PanelSettings: no level file for level " + std::to_string(n) + " (" +
                      Game::Mgr::LevelMgr::GetLevelPath(n) + ")");
    ShowSkipMessage(UiCommon::MessageText(UiCommon::Message::SkipNoSuchLevel, std::to_string(n)));
    return;
  }
  auto* store = Game::Mgr::LevelMgr::Instance();
  if (!store) {
    ShowSkipMessage(UiCommon::MessageText(UiCommon::Message::SkipCannotLoad, std::to_string(n)));
    return;
  }
  // Blocks further taps while the level loads. It is set before the request, so a callback that
  // runs inside PreLoadLevels still gets to clear it.
  _skipping = true;
  Engine::Ref<PanelSettings> self = RefAs<PanelSettings>();
  store->PreLoadLevels(
      n, 1,
      [self, n] {
        PanelSettings* view = self.Get();
        // A panel closed during the load drops the jump, and the level in play stays.
        if (!view || view->isClose) return;
        view->_skipping = false;
        StartSkippedLevel(n);
        // Looked up again because starting the level may already have closed or removed this
        // panel.
        if (PanelSettings* still = self.Get(); still && !still->isClose) still->CloseUI();
      },
      [self, n](int, const std::string&) {
        if (PanelSettings* view = self.Get()) {
          view->_skipping = false;
          view->ShowSkipMessage(UiCommon::MessageText(UiCommon::Message::SkipCannotLoad, std::to_string(n)));
        }
      });
}

// Takes the first route that fits: the open game screen, then the home screen's Play, then a newly
// opened game screen. It is static and uses no panel state, so other screens can call it.
void PanelSettings::StartSkippedLevel(int level) {
  auto* mgr = UIMgr::Instance();
  if (!mgr) return;
  // Jumping to the level already on the board keeps its record, which is also the one OnClickSkip
  // has just preloaded.
  auto* game = ArrowCore::ArrowGameManager::Instance();
  // The level last on the board (in play, or left for home) is left for good: its record goes,
  // as a won level's does.
  if (game && game->CurrentLevel() != level)
    if (auto* store = Game::Mgr::LevelMgr::Instance()) store->RemoveCompletelevel(game->CurrentLevel());
  if (game && mgr->GetViewById(UIID::PanelGame)) {
    // A jump from the daily board goes to one of the player's levels: its win counts again.
    if (Game::Mgr::LevelMgr::IsDaily(game->CurrentLevel())) game->keepsProgress = true;
    game->NextLevel(level);
    return;
  }
  // No game screen (opened from home): the level starts on the game screen, as Play would.
  if (auto* home = dynamic_cast<PanelHome*>(mgr->GetViewById(UIID::PanelHome))) {
    home->Play(level);
    return;
  }
  // The level travels in the second slot, behind an empty action that holds the first.
  mgr->OpenView(UIID::PanelGame, UIID::UINone, Core::Base::UIParams{Core::Base::UIAction{}, level});
}

void PanelSettings::ShowSkipMessage(const std::string& text) {
  Engine::Log::Info("PanelSettings: " + text);
  if (auto* mgr = UIMgr::Instance()) mgr->OpenView(UIID::PanelToast, UIID::PanelSettings, Core::Base::UIParams{text});
}
