/*
 * Runs a pop-up list from the click that opens it to the pick that closes it. A click reaches
 * Show, which hands the control to the runtime's EventSystem as the open pop-up; from then on the
 * event system feeds it pointer moves, presses and releases and has it draw itself after the
 * canvases. LayOutList works out the list's place afresh on each call, so drawing and hit testing
 * share one geometry and nothing has to be refreshed when the control moves. Show, Hide and
 * PopupDismissed keep _expanded in step with what the event system holds.
 */
#include "Engine/ui/Dropdown.h"

#include <algorithm>

#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/Canvas.h"
#include "Engine/ui/EventSystem.h"
#include "Engine/ui/Image.h"

namespace Engine {

// The members are copied by hand, so a field added to the class must be added here too, or copies
// silently get its default.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      IPointerClickHandler(other),
      IUiPopup(other),
      options(other.options),
      optionFaces(other.optionFaces),
      captionText(other.captionText),
      listBounds(other.listBounds),
      itemHeight(other.itemHeight),
      minItemHeight(other.minItemHeight),
      listPadding(other.listPadding),
      listGap(other.listGap),
      listCornerRadius(other.listCornerRadius),
      itemFontSize(other.itemFontSize),
      itemTextInset(other.itemTextInset),
      listColor(other.listColor),
      listShadowColor(other.listShadowColor),
      listBorderColor(other.listBorderColor),
      itemTextColor(other.itemTextColor),
      selectedItemColor(other.selectedItemColor),
      hoveredItemColor(other.hoveredItemColor),
      checkColor(other.checkColor),
      _value(other._value) {}

// With three options, 7 becomes 2 and -1 becomes 0. An empty list gives 0, which is no valid
// index, so callers that index `options` check for empty first.
int Dropdown::Clamp(int index) const {
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
  index = Clamp(index);
  bool changed = index != _value;
  _value = index;
  // The caption is rewritten even when the index stays the same, as the option texts may have
  // changed, and before the event, so listeners already find the new text.
  RefreshShownValue();
  if (changed) onValueChanged.Invoke(_value);
}

void Dropdown::SetValueWithoutNotify(int index) {
  _value = Clamp(index);
  RefreshShownValue();
}

void Dropdown::SetOptions(std::vector<std::string> newOptions) {
  options = std::move(newOptions);
  // The index is kept where it still fits: 4 becomes 1 when two options are left. Listeners are
  // not told, even if it moved.
  _value = Clamp(_value);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // `options` is public and can shrink without SetOptions, so the index is clamped again before it
  // is used.
  if (auto* label = captionText.Get<TextLabel>(sceneObject()))
    label->text = options.empty() ? std::string() : options[static_cast<size_t>(Clamp(_value))];
}

void Dropdown::Show() {
  if (_expanded || options.empty() || !IsActiveAndEnabled()) return;
  _expanded = true;
  _hoverItem = _pressItem = -1;
  EventSystem::Of(runtime()).OpenPopup(this, this);
}

void Dropdown::Hide() {
  if (!_expanded) return;
  _expanded = false;
  // Find instead of Of: closing, which also happens on destruction, must not create an event
  // system. ClosePopup does not call back into PopupDismissed.
  if (auto* events = EventSystem::Find(runtime())) events->ClosePopup(this);
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) Show();
}

// Works in canvas units with y growing upward, so a rectangle's y is its lower edge. Without a
// RectTransform or a canvas the result is an empty list with the full item height.
Dropdown::ListLayout Dropdown::LayOutList() const {
  ListLayout out;
  out.itemHeight = itemHeight;
  auto* rt = GetComponent<RectTransform>();
  auto* canvas = rt ? rt->canvas() : nullptr;
  if (!rt || !canvas) return out;
  Rect own = rt->CanvasRect();
  Vector2 canvasSize = canvas->rootCanvas()->CanvasSize();
  // The room the list may use: the bounds object's rectangle (the panel the control sits on)
  // within the screen, or the whole screen.
  Rect room{0, 0, canvasSize.x, canvasSize.y};
  if (SceneObject* bounds = listBounds.Resolve(sceneObject()))
    if (auto* brt = bounds->GetComponent<RectTransform>()) {
      Rect inside = Intersect(brt->CanvasRect(), room);
      // Bounds that lie wholly off the screen leave no area, and the whole screen stays in use.
      if (inside.width > 0 && inside.height > 0) room = inside;
    }
  // The list keeps off the room's edges (a panel's rounded corners) by twice its gap.
  float margin = std::min(2 * listGap, room.height / 4);
  room.y += margin;
  room.height -= 2 * margin;
  float n = static_cast<float>(options.size());
  float full = n * itemHeight + 2 * listPadding;
  float below = own.y - listGap - room.y;                           // under the control
  float above = room.y + room.height - (own.y + own.height + listGap);  // over it
  // Under the control is preferred when the full list fits there. On a 1080 high screen with five
  // default items, full is 400; a control at y 300, 80 high, has 282 below and 682 above, so the
  // list goes above.
  bool under = below >= full || (above < full && below >= above);
  float space = under ? below : above;
  float h = full;
  if (space < full && n > 0) {
    // Too long for either side: items get shorter, down to a floor, then the list moves over
    // the control to stay inside the room.
    out.itemHeight = std::max(minItemHeight, (std::max(space, 0.0f) - 2 * listPadding) / n);
    out.itemHeight = std::min(out.itemHeight, itemHeight);
    h = n * out.itemHeight + 2 * listPadding;
  }
  Rect list{own.x, under ? own.y - listGap - h : own.y + own.height + listGap, own.width, h};
  // Continuing that case, a control at y 500 would put the list at 500 - 6 - 548 = -54; it is
  // raised to the room's edge at 12 and covers the control.
  if (list.y < room.y) list.y = room.y;
  if (list.y + h > room.y + room.height) list.y = std::max(room.y, room.y + room.height - h);
  out.list = list;
  return out;
}

Rect Dropdown::ListCanvasRect() const { return LayOutList().list; }

Rect Dropdown::ListScreenRect() const {
  if (!sceneObject()) return {};
  return FrameOf(*sceneObject(), Screen::size()).ToScreen(ListCanvasRect());
}

Rect Dropdown::ItemScreenRect(int index) const {
  if (!sceneObject() || index < 0 || index >= static_cast<int>(options.size())) return {};
  ListLayout layout = LayOutList();
  const Rect& list = layout.list;
  // Option 0 is at the top and y grows upward, hence index + 1 heights are taken off the upper
  // edge. For a list at y 386, 400 high, item 0 starts at 700 and item 4 at 396, one padding above
  // the bottom.
  float top = list.y + list.height - listPadding - layout.itemHeight * static_cast<float>(index + 1);
  Rect item{list.x + listPadding, top, list.width - 2 * listPadding, layout.itemHeight};
  return FrameOf(*sceneObject(), Screen::size()).ToScreen(item);
}

int Dropdown::ItemAt(Vector2 point) const {
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (ItemScreenRect(i).Contains(point)) return i;
  return -1;
}

bool Dropdown::PopupContains(Vector2 point) { return _expanded && ListScreenRect().Contains(point); }

void Dropdown::PopupPointerMove(Vector2 point) { _hoverItem = ItemAt(point); }

void Dropdown::PopupPointerDown(Vector2 point) { _pressItem = ItemAt(point); }

void Dropdown::PopupPointerUp(Vector2 point) {
  int item = ItemAt(point);
  // An item is chosen only if press and release fall on the same one; sliding to another item or
  // onto the padding chooses nothing and leaves the list open.
  if (item >= 0 && item == _pressItem) {
    // Closing comes before SetValue, so listeners of the change see a closed list and may open
    // another pop-up.
    Hide();
    SetValue(item);
  }
  _pressItem = -1;
}

// The event system has already let go of the pop-up when it calls this, so only the control's own
// state is reset.
void Dropdown::PopupDismissed() {
  _expanded = false;
  _hoverItem = _pressItem = -1;
}

void Dropdown::PopupDraw(UiDrawContext& context) {
  if (!sceneObject()) return;
  context.frame = FrameOf(*sceneObject(), context.draw().screenSize());
  float s = context.frame.scaleFactor;
  Rect list = context.frame.ToScreen(ListCanvasRect());
  Rect shadow{list.x, list.y + 6 * s, list.width, list.height};
  ImageDraw::RoundedRect(context, shadow, listCornerRadius * s, listShadowColor);
  // The border is a larger rectangle painted behind the list, so just its rim shows. It is at
  // least one pixel wide: scale 0.5 would give 0.75 and is raised to 1.
  float edge = std::max(1.0f, 1.5f * s);
  Rect border{list.x - edge, list.y - edge, list.width + 2 * edge, list.height + 2 * edge};
  ImageDraw::RoundedRect(context, border, listCornerRadius * s + edge, listBorderColor);
  ImageDraw::RoundedRect(context, list, listCornerRadius * s, listColor);
  TextSetting setting;
  setting.fontSize = itemFontSize;
  setting.minFontSize = std::min(itemFontSize, 14.0f);
  setting.alignment = TextAnchor::MiddleLeft;
  setting.wrap = false;
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    Rect item = ItemScreenRect(i);
    if (i == _value)
      ImageDraw::RoundedRect(context, item, (listCornerRadius - listPadding / 2) * s, selectedItemColor);
    else if (i == _hoverItem)
      ImageDraw::RoundedRect(context, item, (listCornerRadius - listPadding / 2) * s, hoveredItemColor);
    float inset = itemTextInset * s;
    float mark = i == _value ? item.height * 0.3f : 0;
    // The chosen item's text gives up room for the dot: at height 76 the mark is 22.8, and the box
    // is 34.2 narrower.
    Rect textBox{item.x + inset, item.y, item.width - 2 * inset - mark * 1.5f, item.height};
    setting.fontFace = static_cast<size_t>(i) < optionFaces.size() ? optionFaces[static_cast<size_t>(i)] : -1;
    TextDraw::Draw(context, options[static_cast<size_t>(i)], setting, textBox, s, {1, 1}, {0, 0}, itemTextColor);
    if (i == _value) {
      Rect dot{item.x + item.width - inset - mark, item.y + (item.height - mark) / 2, mark, mark};
      auto disc = context.shapes().Disc(mark);
      if (disc) ImageDraw::Quad(context.renderer(), dot, context.Upload(*disc), {0, 0, 1, 1}, checkColor);
    }
  }
}

}  // namespace Engine
