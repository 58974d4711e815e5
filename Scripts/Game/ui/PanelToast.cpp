#include "Game/ui/PanelToast.h"

#include "Game/ui/UiCommon.h"

std::string PanelToast::MessageFor(const Core::Base::UIParams& list) {
  std::string message = Core::Base::TextParam(list, 0).value_or("");
  if (message == "No Ad") return UiCommon::Text(26, message);
  return message;
}

void PanelToast::Init(const Core::Base::UIParams& list) { Show(list); }

void PanelToast::RefreshView(UIID, UIID, const Core::Base::UIAction&, const Core::Base::UIParams& list) { Show(list); }

void PanelToast::Awake() {
  text = Link<Engine::TextLabel>("text");
  if (text) text->SetText(_message);
}

void PanelToast::Show(const Core::Base::UIParams& list) {
  _message = MessageFor(list);
  if (text) text->SetText(_message);
  int shown = ++_shown;
  Engine::Ref<PanelToast> self = RefAs<PanelToast>();
  ScheduleOnce(
      [self, shown] {
        PanelToast* toast = self.Get();
        if (toast && toast->_shown == shown && !toast->isClose) toast->CloseUI();
      },
      showSeconds);
}
