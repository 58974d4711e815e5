/*
 * Carries a notice from the opener's positional parameter list to the labels and buttons. Params
 * packs the list and Read unpacks it, so the two must agree on the slots. Init fills the view only
 * after Start has linked the widgets, and Start fills it itself, so either order ends with the
 * stored notice shown. A language change runs Fill again from the stored ids.
 */
#include "Game/ui/PanelNotice.h"

#include "ArrowCore/ArrowGameManager.h"
#include "Core/Mgr/UIMgr.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Engine/core/Log.h"
#include "Game/ui/UiCommon.h"

using Core::Mgr::EventName;
using Core::Mgr::UIMgr;

namespace {
// Panel heights with and without the Retry button above Home.
constexpr float kHeightWithRetry = 560;
constexpr float kHeightHomeOnly = 450;
}  // namespace

Core::Base::UIParams PanelNotice::Params(int titleId, int messageId, int level, Core::Base::UIAction retry) {
  Core::Base::UIParams list{titleId, messageId, level};
  // Without an action the list stays at three entries, and Fill then hides Retry: Params(76, 77,
  // 12) gives {76, 77, 12}.
  if (retry) list.emplace_back(std::move(retry));
  return list;
}

void PanelNotice::Read(const Core::Base::UIParams& list) {
  _titleId = Core::Base::IntParam(list, 0).value_or(0);
  _messageId = Core::Base::IntParam(list, 1).value_or(0);
  _level = Core::Base::IntParam(list, 2).value_or(0);
  _retry = Core::Base::ActionParam(list, 3);
  if (!_titleId) Engine::Log::Warning("PanelNotice: opened without a title text id");
}

void PanelNotice::Init(const Core::Base::UIParams& list) {
  Read(list);
  if (_started) Fill();
}

void PanelNotice::RefreshView(UIID, UIID, const Core::Base::UIAction&, const Core::Base::UIParams& list) {
  // Asked again while open (a retry that failed once more): show the latest notice.
  Read(list);
  Fill();
}

void PanelNotice::Start() {
  title = Link<Engine::TextLabel>("title");
  message = Link<Engine::TextLabel>("message");
  btnRetry = Link<Core::Base::IButton>("btnRetry");
  btnHome = Link<Core::Base::IButton>("btnHome");
  panelRtf = Link<Engine::RectTransform>("panelRtf");
  RegisterObserver(EventName::REFRESHLANGUAGE, [this](const auto&) { Fill(); });
  Engine::Ref<PanelNotice> self = RefAs<PanelNotice>();
  if (btnRetry)
    btnRetry->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelNotice* view = self.Get()) view->Retry();
    });
  if (btnHome)
    btnHome->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelNotice* view = self.Get()) view->GoHome();
    });
  _started = true;
  Fill();
}

void PanelNotice::Fill() {
  const std::string level = std::to_string(_level);
  auto text = [&level](int id) {
    return Core::Utils::LocalizationUtils::FillPlaceholders(UiCommon::Text(id, ""), {level});
  };
  if (title) title->SetText(_titleId ? text(_titleId) : std::string());
  if (message) message->SetText(_messageId ? text(_messageId) : std::string());
  if (btnRetry) btnRetry->sceneObject()->SetActive(static_cast<bool>(_retry));
  // The height follows the same test as the button above: 560 with a retry action, 450 without
  // one.
  if (panelRtf) panelRtf->sizeDelta.y = _retry ? kHeightWithRetry : kHeightHomeOnly;
}

void PanelNotice::Retry() {
  if (isClose || !_retry) return;
  // Copied first because CloseUI may end this object's life, and _retry with it. Closing comes
  // before the call so that an action that fails again can open a new notice.
  Core::Base::UIAction retry = _retry;
  CloseUI();
  retry();
}

void PanelNotice::GoHome() {
  // A second tap while the panel is closing must not clear the game or open home again.
  if (isClose) return;
  if (auto* game = ArrowCore::ArrowGameManager::Instance()) game->ClearGame();
  if (auto* mgr = UIMgr::Instance()) {
    mgr->CloseViewById(UIID::PanelGame);
    mgr->OpenView(UIID::PanelHome, UIID::UINone);
  }
  CloseUI();
}
