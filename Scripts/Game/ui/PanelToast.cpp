/*
 * Shows a message, moves its pill clear of other controls and closes the toast after a delay. A
 * first opening and a repeat both go through Show, which stores the text, places the pill and arms
 * a timer. Text that arrives before Awake has linked the label waits in _message, and Start places
 * the pill once more. Place tries offsets from the resting position against the rectangles that
 * ControlsBelow collects.
 */
#include "Game/ui/PanelToast.h"

#include <vector>

#include "Core/Base/IButton.h"
#include "Engine/core/SceneObject.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/Selectable.h"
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
  pill = Link<Engine::RectTransform>("pill");
  if (pill) {
    // Read once, before Place first moves the pill, so that every later search starts from the
    // template's position and not from wherever the last one ended.
    _restX = pill->anchoredPosition.x;
    _restY = pill->anchoredPosition.y;
  }
  if (text) text->SetText(_message);
}

void PanelToast::Start() { Place(); }

void PanelToast::Show(const Core::Base::UIParams& list) {
  _message = MessageFor(list);
  if (text) text->SetText(_message);
  Place();
  // Each call takes a new number and its timer closes the toast only while that number is current:
  // after two calls the first timer holds 1, finds _shown at 2 and does nothing.
  int shown = ++_shown;
  Engine::Ref<PanelToast> self = RefAs<PanelToast>();
  ScheduleOnce(
      [self, shown] {
        PanelToast* toast = self.Get();
        if (toast && toast->_shown == shown && !toast->isClose) toast->CloseUI();
      },
      showSeconds);
}

std::vector<Engine::Rect> PanelToast::ControlsBelow() const {
  std::vector<Engine::Rect> out;
  // Starting at the parent takes in the sibling screens too, which is why the toast's own controls
  // must be filtered out by walking up from each one.
  Engine::SceneObject* root = sceneObject()->Parent();
  if (!root) return out;
  auto keep = [&](const Engine::Component& c) {
    if (!c.IsActiveAndEnabled()) return;
    for (Engine::SceneObject* o = c.sceneObject(); o; o = o->Parent())
      if (o == sceneObject()) return;  // the toast's own objects
    if (auto* rt = c.GetComponent<Engine::RectTransform>()) out.push_back(rt->CanvasRect());
  };
  std::vector<Core::Base::IButton*> buttons;
  root->GetComponentsInChildren(buttons, false);
  for (auto* b : buttons) keep(*b);
  std::vector<Engine::Selectable*> controls;
  root->GetComponentsInChildren(controls, false);
  for (auto* c : controls) keep(*c);
  return out;
}

void PanelToast::Place() {
  auto* own = GetComponent<Engine::RectTransform>();
  if (!pill || !own) return;
  // Pill positions are offsets from its resting place, worked out from its anchor and pivot
  // (not from its drawn rectangle, which the pop-up animation is still scaling).
  Engine::Rect screen = own->CanvasRect();
  Engine::Vector2 size = pill->size();
  float restX = screen.x + pill->anchorMin.x * screen.width + _restX - pill->pivot.x * size.x;
  float restY = screen.y + pill->anchorMin.y * screen.height + _restY - pill->pivot.y * size.y;
  std::vector<Engine::Rect> controls = ControlsBelow();
  auto free = [&](float dx, float dy) {
    // The pill grown by the gap on all four sides: 300 by 80 is tested as 324 by 104. The grown
    // rectangle must also fit the screen, so the gap holds at the edges as well.
    Engine::Rect r{restX + dx - kControlGap, restY + dy - kControlGap, size.x + 2 * kControlGap, size.y + 2 * kControlGap};
    if (r.x < screen.x || r.y < screen.y || r.x + r.width > screen.x + screen.width || r.y + r.height > screen.y + screen.height)
      return false;
    for (const Engine::Rect& c : controls) {
      Engine::Rect both = Engine::Intersect(r, c);
      if (both.width > 0 && both.height > 0) return false;
    }
    return true;
  };
  // The resting place if it covers no control, else the nearest place on the screen that
  // covers none (up or down first, then to the sides); where there is none, the resting place.
  Engine::Vector2 best{0, 0};
  if (!free(0, 0)) {
    float bestDistance = -1;
    for (float dy = -screen.height; dy <= screen.height; dy += kSearchStep)
      for (float dx = -screen.width / 2; dx <= screen.width / 2; dx += kSearchStep) {
        // Squared, so no root is needed: 40 sideways and 80 upright both score 6400. On a tie the
        // first one met stays, and free runs only for offsets that would beat the best so far.
        float distance = dx * dx * 4 + dy * dy;  // moving sideways counts double
        if ((bestDistance < 0 || distance < bestDistance) && free(dx, dy)) {
          bestDistance = distance;
          best = {dx, dy};
        }
      }
  }
  pill->anchoredPosition = {_restX + best.x, _restY + best.y};
}
